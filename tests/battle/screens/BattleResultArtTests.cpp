// The pictures the battle statistics panel names in code are in the sample game's
// packed art bundle.

#include <gtest/gtest.h>

#include <filesystem>

#include "battle/screens/UISystemBattleResultState.h"
#include "platform/AssetBundle.h"
#include "platform/Sprite.h"
#include "platform/SpriteBundle.h"

namespace {

TEST(BattleResultArt, TitleIconAndBoardPicturesOfBothSidesArePacked) {
  // Both stores are global; emptying them first means a picture found below must come from this
  // bundle.
  SpriteAtlas::Clear();
  AssetBundle::Clear();
  const auto path = std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets" / SpriteBundle::kBundleName;
  auto bundle = AssetBundle::LoadFromFile(path, std::string(SpriteBundle::kBundleName));
  ASSERT_NE(bundle, nullptr);
  // Checks that something was loaded at all, so an empty bundle fails here and not once per
  // picture.
  ASSERT_GT(SpriteBundle::Load(*bundle), 0);
  // The three lists hold the names for both outcomes; a missing picture is reported by its name.
  for (const auto& names : {UISystemBattleResultState::resultImgPath, UISystemBattleResultState::resultIconPath,
                            UISystemBattleResultState::resultBannerPath}) {
    for (const char* name : names) EXPECT_NE(SpriteAtlas::FindTexture(name), nullptr) << name;
  }
  // Leaves no entries of this bundle behind for later tests in the same process.
  AssetBundle::Clear();
  SpriteAtlas::Clear();
}

}  // namespace
