// The workshop drawn by the real client, each state against its golden at 640x360,
// reached as a player reaches it: the barracks from the tray, then its workshop button.
// The first state lists the sample account's heroes with the prompt; the second has the
// first hero selected with its salvage preview.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace workshop_screen_goldens {

const std::string kToWorkshop =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
    "--tap 1100:Canvas/Barracks/TeamSection/ButtonLayout/ButtonWorkshop ";

TEST(WorkshopScreenTest, FirstStateMatchesItsGolden) {
  ExpectScreenMatches("--frames 1400 --await-network --random-seed 3 " + kLoginTap + kToWorkshop, "Workshop",
                      "workshop_first_state");
}

TEST(WorkshopScreenTest, SelectionWithItsPreviewMatchesItsGolden) {
  ExpectScreenMatches("--frames 1500 --await-network --random-seed 3 " + kLoginTap + kToWorkshop +
                          "--tap '1300:Canvas/Workshop/Content/PawnListing/Layout/Template(Clone)/Collider'",
                      "Workshop", "workshop_hero_selected");
}

}  // namespace workshop_screen_goldens
