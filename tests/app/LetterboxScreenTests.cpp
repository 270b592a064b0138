// The battle on a 4:3 tablet screen: the scene camera keeps the 16:9 view it is framed
// for, with bars above and below, while the battle's interface still fills the screen.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace letterbox_screen_tests {

TEST(LetterboxScreenTest, TheBattleOnATabletScreenKeepsItsViewBetweenBars) {
  TempFolder folder("letterbox-picture");
  const std::string picture = folder / "letterbox.png";
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --serverless-battles pve --serverless-chapter 2001 "
                                  "--battle-seed 7 --random-seed 3 --size 640x480 --log-level warning --frames 901 "
                                  "--at-frame 900 --screenshot '" +
                                  picture + "'");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("=== battle 1: PvE, chapter 2001"), std::string::npos) << run.out;
  ExpectPictureMatchesGolden(picture, "letterbox_tablet_battle");
}

}  // namespace letterbox_screen_tests
