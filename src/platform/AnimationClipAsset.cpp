/*
 * Turns the bytes of a bundle entry into a clip asset, returning null when the type or the parse
 * fails.
 */
#include "platform/AnimationClipAsset.h"

#include "platform/Log.h"

std::shared_ptr<AnimationClipAsset> AnimationClipAsset::FromBytes(const std::string& name, AssetType type,
                                                                  std::string bytes) {
  // Checked first, so bytes of another type never reach the clip parser.
  if (type != AssetType::DataAsset) {
    Log::Warning("asset {0} is a {1}, not an animation clip", AssetBundleFile::Quote(name), AssetTypeName(type));
    return nullptr;
  }
  std::shared_ptr<const AnimationClip> clip = AnimationClip::Parse(bytes, name);
  if (!clip) return nullptr;  // logged by the parser
  return std::make_shared<AnimationClipAsset>(name, std::move(clip));
}
