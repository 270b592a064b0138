#pragma once
// A texture entry of a bundle, decoded from its PNG into a Texture2D named after the
// entry (SpriteBundle::TextureNameOf: "icon%2Fa.png" names the texture "icon/a"). The
// bundle keeps the asset, so whoever registers or shows the picture shares it rather
// than holding a second copy of its bytes. Users: platform (SpriteBundle), core (the
// raw-image binder of ABM).

#include <memory>
#include <string>

#include "platform/Asset.h"

class Texture2D;

class TextureAsset : public Asset {
 public:
  TextureAsset(std::string name, std::shared_ptr<Texture2D> texture)
      : Asset(std::move(name)), mTexture(std::move(texture)) {}
  const std::shared_ptr<Texture2D>& texture() const { return mTexture; }

  // Null, logged, for an entry that is not a texture or a PNG that does not read.
  static std::shared_ptr<TextureAsset> FromBytes(const std::string& name, AssetType type, std::string bytes);

 private:
  std::shared_ptr<Texture2D> mTexture;
};
