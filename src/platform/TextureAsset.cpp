/*
 * Turns a bundle entry into a shared texture asset, checking the entry type before the PNG is read
 * and keeping the entry's own name when no texture name derives from it.
 */
#include "platform/TextureAsset.h"

#include "platform/Log.h"
#include "platform/SpriteBundle.h"
#include "platform/Texture2D.h"

std::shared_ptr<TextureAsset> TextureAsset::FromBytes(const std::string& name, AssetType type, std::string bytes) {
  if (type != AssetType::Texture) {
    Log::Warning("asset {0} is a {1}, not a texture", name, AssetTypeName(type));
    return nullptr;
  }
  auto texture = Texture2D::FromPng(SpriteBundle::TextureNameOf(name).value_or(name), bytes);  // logs a bad PNG
  return texture ? std::make_shared<TextureAsset>(name, std::move(texture)) : nullptr;
}
