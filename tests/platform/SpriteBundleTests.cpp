// Loading the art bundle into the sprite registry: damaged entries are logged and
// skipped, the rest still load.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/AssetBundle.h"
#include "platform/AssetBundleWriter.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/SpriteBundle.h"
#include "platform/Texture2D.h"
#include "support/TempFolder.h"

namespace {

// Each channel byte is 200, so the picture is plain but valid. The cast makes the whole product a
// size_t: 2 by 3 pixels give 2 * 3 * 4 = 24 bytes.
std::string SpriteBundlePng(int width, int height) {
  const std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 200);
  return Texture2D::EncodePng(width, height, pixels.data());
}

// The name is used three times: "Good" gives the atlas "Good", the picture "Good.png" and the
// sprite "UI/Good", whose 4 by 4 rect lies inside the 8 by 8 picture.
std::string SpriteBundleAtlasJson(const std::string& name) {
  return R"({"name": ")" + name + R"(", "texture": ")" + name + R"(.png", "width": 8, "height": 8,
             "sprites": {"UI/)" +
         name + R"(": {"rect": [0, 0, 4, 4]}}})";
}

TEST(SpriteBundle, CorruptEntriesAreLoggedAndSkippedTheRestLoads) {
  // Both registries are static, so they outlive a test. An ASSERT that stops a test skips the
  // clearing at its end, hence the clearing here too.
  SpriteAtlas::Clear();
  AssetBundle::Clear();
  TempFolder root("sprite-bundle");
  const std::filesystem::path file = std::filesystem::path(root.path()) / "sprites";
  ASSERT_TRUE(AssetBundleWriter::WriteFile(
      file, {
                {"Good.json", AssetType::Text, SpriteBundleAtlasJson("Good")},
                {"Good.png", AssetType::Texture, SpriteBundlePng(8, 8)},
                {"Broken.json", AssetType::Text, SpriteBundleAtlasJson("Broken")},
                {"Broken.png", AssetType::Texture, "\x89PNG but not really"},
                {"NoPicture.json", AssetType::Text, R"({"name": "NoPicture", "sprites": {}})"},
                {"Garbled.json", AssetType::Text, "{ not json"},
                {"icon%2Fpawn%2Fok.png", AssetType::Texture, SpriteBundlePng(2, 3)},
                {"icon%2Fpawn%2Fbad.png", AssetType::Texture, "not a png"},
                {"Typed.png", AssetType::Text, "a text where a picture belongs"},
            }));
  auto bundle = AssetBundle::LoadFromFile(file, "sprites");
  ASSERT_NE(bundle, nullptr);

  LogCapture log;
  // Two loads come out of the nine entries: the Good atlas together with its picture, and the
  // single picture icon/pawn/ok.
  EXPECT_EQ(SpriteBundle::Load(*bundle), 2);
  EXPECT_NE(SpriteAtlas::FindInAtlas("Good", "UI/Good"), nullptr);
  EXPECT_EQ(SpriteAtlas::Find("UI/Broken"), nullptr);
  const Texture2D* ok = SpriteAtlas::FindTexture("icon/pawn/ok");
  ASSERT_NE(ok, nullptr);
  // The picture is 2 by 3, so a height of 3 also shows that the sides were not swapped.
  EXPECT_EQ(ok->height(), 3);
  EXPECT_EQ(SpriteAtlas::FindTexture("icon/pawn/bad"), nullptr);

  // The bad picture is reported twice, once as a texture and once for the atlas that needs it.
  EXPECT_TRUE(log.Contains("Texture Broken is not a readable PNG"));
  EXPECT_TRUE(log.Contains("sprites/Broken.json: its picture Broken.png is unreadable"));
  EXPECT_TRUE(log.Contains("sprites/NoPicture.json: no \"texture\""));
  EXPECT_TRUE(log.Contains("sprites/Garbled.json: no \"texture\""));
  EXPECT_TRUE(log.Contains("Texture icon/pawn/bad is not a readable PNG"));
  EXPECT_TRUE(log.Contains("Typed.png is a text, not a texture"));

  AssetBundle::Clear();
  SpriteAtlas::Clear();
}

TEST(SpriteBundle, TextureAssetNamesRoundTrip) {
  for (const char* name : {"plain", "icon/pawn/pawn_101_Icon", "a.b/c"}) {
    const std::string asset = SpriteBundle::TextureAssetName(name);
    EXPECT_EQ(asset.find('/'), std::string::npos) << asset;
    EXPECT_EQ(SpriteBundle::TextureNameOf(asset), std::optional<std::string>(name));
  }
  EXPECT_EQ(SpriteBundle::TextureAssetName("icon/a"), "icon%2Fa.png");
  // Refused are a different extension, an extension with no name before it, a name without the
  // dot, and empty text.
  for (const char* other : {"Common.json", ".png", "png", ""})
    EXPECT_FALSE(SpriteBundle::TextureNameOf(other)) << other;
}

}  // namespace
