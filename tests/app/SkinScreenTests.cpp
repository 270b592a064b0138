// The skin reinforce screen and the growth guide in their first states, reached the way
// a player reaches them after the scripted login, drawn off-screen at 640x360 against
// their golden pictures.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"
#include "support/Golden.h"
#include "support/TempFolder.h"

namespace skin_screen_tests {

// The skin 101071 of the first hero at grade 2 with one of its shards, added to the
// scripted login before it finishes.
constexpr const char* kSkinLines =
    "GearLoad records=[{mID=61 mKind=101071 mQuality=1}]\n"
    "ShardLoad records=[{mID=31 mType=1001 mKind=101 mAmount=40}, {mID=71 mType=1003 mKind=101071 mAmount=1}]\n";

// The screen reached by the taps after the scripted login with the extra lines, against
// its golden.
void ExpectMatches(const std::string& extraLines, const std::string& taps, const std::string& screen,
                   const std::string& goldenName) {
  TempFolder folder("skin-screen-transcript");
  ExpectScreenMatches("--frames 1700 --await-network --random-seed 3 " + kLoginTap + taps, screen, goldenName,
                      LoginWith(folder, extraLines));
}

// The barracks from the tray, the first hero's detail screen, its skins, the owned
// skin's slot and its reinforce button: the skin at grade 2 with its next grade, the
// step's rate and price, and the one shard short of the two the step needs.
TEST(SkinScreenTest, SkinReinforceFirstStateMatchesItsGolden) {
  ExpectMatches(kSkinLines,
                "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
                "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
                "--tap 1250:Canvas/Pawn/Content/LeftButtonLayout/ButtonSkin "
                "--tap 1350:Canvas/Pawn/SkinViewer/Window/Content/BottomSection/Scroll/Viewport/Layout/Slot1 "
                "--tap 1400:Canvas/Pawn/SkinViewer/Window/ButtonLayout/ButtonReinforce",
                "SkinReinforce", "skin_reinforce_first_state");
}

// The hub's growth button: the guide on its first tab, the growth advice.
TEST(SkinScreenTest, CharacterGrowthFirstStateMatchesItsGolden) {
  ExpectMatches("", "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/MiddleRightGroup/CharacterGrowth",
                "CharacterGrowth", "character_growth_first_state");
}

}  // namespace skin_screen_tests
