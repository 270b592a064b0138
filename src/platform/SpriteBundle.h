#pragma once
// The art bundle (packed from data/Art by ArtPacker): loads its atlases into
// SpriteAtlas and its standalone textures into SpriteAtlas::RegisterTexture, so every
// Image finds its sprite and every RawImage its texture by name. Bundle layout:
//   "<Atlas>.json" (text)     atlas JSON (platform/Sprite.h); "texture" names its PNG asset
//   "<Atlas>.png"  (texture)  the atlas picture
//   "<name>.png"   (texture)  a standalone texture; '/' in its name is written "%2F"
// A PNG no atlas names is a standalone texture. Main thread only.

#include <optional>
#include <string>
#include <string_view>

class AssetBundle;

class SpriteBundle {
 public:
  static constexpr std::string_view kBundleName = "sprites";

  // Registers every atlas and standalone texture of the open bundle; returns how many
  // were registered. An atlas or texture whose PNG or JSON is unreadable is logged
  // and skipped.
  static int Load(AssetBundle& bundle);

  // "icon/pawn/a" gives "icon%2Fpawn%2Fa.png"; TextureNameOf reverses it, nullopt for
  // a name not ending in ".png".
  static std::string TextureAssetName(std::string_view textureName);
  static std::optional<std::string> TextureNameOf(std::string_view assetName);
};
