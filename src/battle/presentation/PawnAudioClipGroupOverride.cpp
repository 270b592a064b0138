/*
 * Checks that an asset is a data asset holding a JSON object and then creates an override that
 * carries only its name.
 */
#include "battle/presentation/PawnAudioClipGroupOverride.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

std::shared_ptr<PawnAudioClipGroupOverride> PawnAudioClipGroupOverride::FromBytes(const std::string& name,
                                                                                  AssetType type, std::string bytes) {
  if (type != AssetType::DataAsset) {
    Log::Warning("asset {0} is a {1}, not a sound set override", name, AssetTypeName(type));
    return nullptr;
  }
  // Broken JSON parses to a discarded value here, so it fails the same test as a list or a number.
  if (!nlohmann::ordered_json::parse(bytes, nullptr, /*allow_exceptions=*/false).is_object()) {
    Log::Warning("sound set override {0}: expects an object", name);
    return nullptr;
  }
  return std::make_shared<PawnAudioClipGroupOverride>(name);
}
