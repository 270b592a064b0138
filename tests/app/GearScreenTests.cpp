// The gear screens' first states drawn by the real client, each against its golden at
// 640x360: gear reinforce reached as a player reaches it (the barracks from the tray, the
// first hero's detail, its weapon slot in the gear viewer, a listed sword equipped by the
// viewer's alter button, then its upgrade button) over two unworn swords to feed; gear
// upgrade reached the same way through the viewer's refine button; change gear from the
// weapon entry of the hero panels' gear panel.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace gear_screen_goldens {

// The barracks from the tray, the first hero's detail, its weapon slot in the gear viewer
// and the first listed piece equipped by the viewer's alter button; then the button.
const std::string kViewerAlterTaps =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
    "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
    "--tap 1250:Canvas/Pawn/Content/Attributes/GearPanel/GearWeapon "
    "--tap '1400:Canvas/GearViewer/Window/GearListing/Layout/Template(Clone)' "
    "--tap 1500:Canvas/GearViewer/Window/ButtonLayout/ButtonAlter ";

TEST(GearScreenTest, ReinforceFirstStateMatchesItsGolden) {
  TempFolder folder("gear-reinforce-transcript");
  const std::string server = LoginWith(folder, "GearAdd mID=91 mKind=40101\nGearAdd mID=92 mKind=41101\n");
  ExpectScreenMatches("--frames 1900 --await-network --random-seed 3 " + kLoginTap + kViewerAlterTaps +
                          "--tap 1600:Canvas/GearViewer/Window/ButtonLayout/ButtonUpgrade",
                      "GearReinforce", "gear_reinforce_first_state", server);
}

// The gear upgrade screen from the viewer's refine button over a listed sword of the
// highest rarity at level 3 with two of its three rolled abilities: its refine tab.
TEST(GearScreenTest, UpgradeFirstStateMatchesItsGolden) {
  TempFolder folder("gear-upgrade-transcript");
  const std::string server =
      LoginWith(folder, "GearAdd mID=93 mKind=40501 mLevel=3 mRolledAbilities=[99001, 99005, 0]\n");
  ExpectScreenMatches("--frames 1900 --await-network --random-seed 3 " + kLoginTap + kViewerAlterTaps +
                          "--tap 1600:Canvas/GearViewer/Window/ButtonLayout/ButtonRefine",
                      "GearUpgrade", "gear_upgrade_first_state", server);
}

// The panel of the map modes' and Legion's hero screens, in its developer scene: the worn
// suit weapon, an empty preview, the tab of the hero's locked weapon type and the class's
// equippable kinds.
TEST(GearScreenTest, ChangeGearFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the developer scenes are in developer builds only";
#endif
  ExpectScreenMatches(
      "--frames 120 --scene HeroPanels "
      "--tap '40:Canvas/HeroPanels/PawnGear(Clone)/Scroll/Viewport/Layout/Template(Clone)/ButtonChange'",
      "ChangeGear", "change_gear_first_state", "");
}

}  // namespace gear_screen_goldens
