// The second chapter's stage with its ground decals: the offline tool's seeded PvE battle
// of chapter 2001, drawn off-screen as the party closes on the first skirmish inside the
// pale blue rune ring, the russet ward sector lying on the sand before it, against its
// golden picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ClientRunSupport.h"

namespace decal_screen_tests {

TEST(DecalScreenTest, TheRuneRingAndWardSectorOnTheSecondChaptersStageMatchTheirGolden) {
  TempFolder folder("decal-picture");
  const std::string picture = folder / "decals.png";
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --serverless-battles pve --serverless-chapter 2001 "
                                  "--battle-seed 7 --random-seed 3 --size 640x360 --log-level warning --frames 701 "
                                  "--at-frame 700 --screenshot '" +
                                  picture + "'");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("=== battle 1: PvE, chapter 2001"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("Decal volume on"), std::string::npos) << "the shapes are sound: " << run.log;
  EXPECT_EQ(run.log.find("M_Decal"), std::string::npos) << "both decal materials load: " << run.log;
  ExpectPictureMatchesGolden(picture, "decal_campaign_2_ring");
}

}  // namespace decal_screen_tests
