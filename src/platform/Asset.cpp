/*
 * Makes a text asset by moving in an entry's bytes unparsed, accepting data asset entries as well
 * as text and bytes.
 */
#include "platform/Asset.h"

#include "platform/Log.h"

std::shared_ptr<TextAsset> TextAsset::FromBytes(const std::string& name, AssetType type, std::string bytes) {
  if (type != AssetType::Text && type != AssetType::Bytes && type != AssetType::DataAsset) {
    Log::Warning("asset {0} is a {1}, not a text", name, AssetTypeName(type));
    return nullptr;
  }
  return std::make_shared<TextAsset>(name, std::move(bytes));
}
