/*
 * Registers a bundle's art in two passes: each .json asset is loaded as an atlas with the picture
 * it names, then each .png that no atlas named becomes a standalone texture. The first pass has to
 * finish before the second, which relies on its list of atlas pictures. An asset that cannot be
 * read is skipped and does not stop the rest.
 */
#include "platform/SpriteBundle.h"

#include <memory>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Asset.h"
#include "platform/AssetBundle.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Texture2D.h"
#include "platform/TextureAsset.h"

namespace {

constexpr std::string_view kSpriteBundlePngEnding = ".png";
constexpr std::string_view kSpriteBundleJsonEnding = ".json";
constexpr std::string_view kSpriteBundleSlash = "%2F";

}  // namespace

std::string SpriteBundle::TextureAssetName(std::string_view textureName) {
  std::string name;
  for (char c : textureName) {
    if (c == '/') {
      name += kSpriteBundleSlash;
    } else {
      name += c;
    }
  }
  return name + std::string(kSpriteBundlePngEnding);
}

std::optional<std::string> SpriteBundle::TextureNameOf(std::string_view assetName) {
  // The `<=` also turns away a bare ".png", so a returned name is never empty.
  if (assetName.size() <= kSpriteBundlePngEnding.size() || !assetName.ends_with(kSpriteBundlePngEnding)) {
    return std::nullopt;
  }
  assetName.remove_suffix(kSpriteBundlePngEnding.size());
  std::string name;
  for (std::size_t i = 0; i < assetName.size(); ++i) {
    if (assetName.substr(i).starts_with(kSpriteBundleSlash)) {
      name += '/';
      // Steps over the rest of the three characters, the loop's ++i taking the last: "icon%2Fa"
      // gives "icon/a".
      i += kSpriteBundleSlash.size() - 1;
    } else {
      name += assetName[i];
    }
  }
  return name;
}

int SpriteBundle::Load(AssetBundle& bundle) {
  int registered = 0;
  const std::vector<std::string> names = bundle.GetAllAssetNames();
  std::set<std::string> atlasPictures;
  for (const std::string& name : names) {
    if (!name.ends_with(kSpriteBundleJsonEnding)) continue;
    const std::string source = bundle.name() + "/" + name;
    const auto text = bundle.LoadAsset<TextAsset>(name);
    if (!text) continue;  // logged by the bundle
    // Parsed without exceptions, and only to learn the picture's name; SpriteAtlas::Load reads the
    // same text again and checks it in full.
    const nlohmann::json json = nlohmann::json::parse(text->text(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("texture") || !json["texture"].is_string()) {
      Log::Warning("Sprite atlas {0}: no \"texture\" naming its picture; skipped", source);
      continue;
    }
    const std::string pictureName = json["texture"].get<std::string>();
    // Noted before the picture is loaded, so the picture of an atlas that fails is not registered
    // as a standalone texture instead.
    atlasPictures.insert(pictureName);
    const auto picture = bundle.LoadAsset<TextureAsset>(pictureName);
    if (!picture) {
      Log::Warning("Sprite atlas {0}: its picture {1} is unreadable; skipped", source, pictureName);
      continue;
    }
    if (SpriteAtlas::Load(text->text(), picture->texture(), source)) ++registered;
  }
  for (const std::string& name : names) {
    if (atlasPictures.contains(name) || !TextureNameOf(name)) continue;
    const auto picture = bundle.LoadAsset<TextureAsset>(name);
    if (!picture) continue;  // logged with the texture's name
    SpriteAtlas::RegisterTexture(picture->texture());
    ++registered;
  }
  Log::Info("Sprite bundle {0}: {1} atlases and textures registered", bundle.name(), registered);
  return registered;
}
