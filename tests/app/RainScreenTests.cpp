// The second chapter's stage in the rain: the offline tool's seeded PvE battle of chapter
// 2001, drawn off-screen mid-march under its greyer sky, with splashes bursting on the
// sand and pale wind streaks crossing the view, against its golden picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ClientRunSupport.h"

namespace rain_screen_tests {

TEST(RainScreenTest, TheSecondChaptersStageInTheRainMatchesItsGolden) {
  TempFolder folder("rain-picture");
  const std::string picture = folder / "rain.png";
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --serverless-battles pve --serverless-chapter 2001 "
                                  "--battle-seed 7 --random-seed 3 --size 640x360 --log-level warning --frames 901 "
                                  "--at-frame 900 --screenshot '" +
                                  picture + "'");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("=== battle 1: PvE, chapter 2001"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos)
      << "the splash sheet and every sprite are there: " << run.log;
  EXPECT_EQ(run.log.find("WindTrails on"), std::string::npos)
      << "the streaks found their wind and template: " << run.log;
  EXPECT_EQ(run.log.find("RainSplats on"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "rain_campaign_2_battle");
}

}  // namespace rain_screen_tests
