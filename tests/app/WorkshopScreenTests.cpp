// The workshop drawn by the real client, each state against its golden at 640x360 once
// the screen has settled, reached as a player reaches it: the barracks from the tray,
// then its workshop button. The first state lists the sample account's heroes with the
// prompt; the second has the first hero selected with its salvage preview.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace workshop_screen_goldens {

const std::string kToWorkshop =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
    "--tap 1100:Canvas/Barracks/TeamSection/ButtonLayout/ButtonWorkshop ";

// The picture at the frame after the login and the taps, against the golden.
void ExpectWorkshopMatches(const std::string& taps, int frame, const std::string& golden) {
  TempFolder folder(golden);
  const std::string picture = folder / "workshop.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --frames " + std::to_string(frame + 1) +
                                      " --size 640x360 " + kLoginTap + kToWorkshop + taps + " --screenshot '" +
                                      picture + "' --at-frame " + std::to_string(frame),
                                  kScriptedLogin + " --");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, golden);
}

TEST(WorkshopScreenTest, FirstStateMatchesItsGolden) { ExpectWorkshopMatches("", 1300, "workshop_first_state"); }

TEST(WorkshopScreenTest, SelectionWithItsPreviewMatchesItsGolden) {
  ExpectWorkshopMatches("--tap '1300:Canvas/Workshop/Content/PawnListing/Layout/Template(Clone)/Collider'", 1450,
                        "workshop_hero_selected");
}

}  // namespace workshop_screen_goldens
