// The first chapter's stage in the afternoon sun: the offline tool's seeded PvE battle
// of chapter 1001, drawn off-screen as the party marches, each hero's legs laying a soft
// shadow on the grass away from the sun, darkest at the feet, against its golden picture.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace shadow_screen_tests {

TEST(ShadowScreenTest, TheHeroesLegShadowsOnTheFirstChaptersStageMatchTheirGolden) {
  TempFolder folder("shadow-picture");
  const std::string picture = folder / "shadows.png";
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --serverless-battles pve --serverless-chapter 1001 "
                                  "--battle-seed 7 --random-seed 3 --size 960x540 --log-level warning --frames 601 "
                                  "--at-frame 600 --screenshot '" +
                                  picture + "'");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("=== battle 1: PvE, chapter 1001"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("ShadowRenderer(Setup)"), std::string::npos) << "every model has its leg sockets: " << run.log;
  EXPECT_EQ(run.log.find("M_CharacterShadow"), std::string::npos) << "the shadow material is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "shadows_campaign_1_battle");
}

}  // namespace shadow_screen_tests
