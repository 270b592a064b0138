// The gear editor over the sample designer folder: imported, then a weapon with main
// abilities selected and its first ability focused, so the gear list, the gear panel and
// the ability panel all show. Developer builds only.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClientRunSupport.h"

namespace gear_tools_screen_tests {

TEST(GearToolsScreenTest, AWeaponAndItsAbilityInTheEditorMatchTheGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the designers' editors are in developer builds only";
#else
  TempFolder folder("gear-tools-picture");
  // A copy of the sample folder: the editor may write beside it.
  std::filesystem::copy(GAME_SOURCE_DIR "/data/ServerlessTool/Data", folder / "Data",
                        std::filesystem::copy_options::recursive);
  const std::string picture = folder / "gear-tools.png";
  const std::string root = "Canvas/GearTools/";
  // Import, the type filter on 武器, the first weapon (朴素长剑), its first ability.
  const ClientRun run =
      RunClient("--scene GearTools --designer-root '" + folder.path() + "' --frames 400 --tap 20:" + root +
                "TopSection/FileButtons/ButtonImport --tap 40:" + root +
                "TopSection/ButtonLayoutSmall/ButtonFilterType --tap 60:'" + root +
                "TopSection/Scroll View/Viewport/Content/Gear 40101' --tap 80:" + root +
                "'SecondSection/Scroll/Viewport/Content/MainAbility/Layout/Ability 40101' --screenshot '" + picture +
                "' --when-settled " + root + "LastSection/Scroll/Viewport/Fields/Type/Dropdown");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("TapPath"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "gear_tools_weapon_selected");
#endif
}

}  // namespace gear_tools_screen_tests
