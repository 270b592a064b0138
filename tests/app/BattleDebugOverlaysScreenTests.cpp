// The developers' battle overlays over the seeded PvE battle (--battle-overlays, a
// developer option): a hero tapped, key 1 pressed once the last enemy is on the field,
// then the aggro labels over the pawns (red on the enemy the hero goes for) and the
// log's line of the first wave's final blow.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"
#include "support/TempFolder.h"

namespace {

TEST(BattleDebugOverlaysScreenTest, AggroLabelsAndTheLogOverThePvEBattleMatchTheirGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the battle overlays are in developer builds only";
#else
  TempFolder folder("battle-overlays");
  const std::string picture = folder / "picture.png";
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --serverless-battles pve --battle-seed 7 --size 1280x720 "
                                  "--battle-overlays --tap 400:_TapCollider --key 1140:1 --log-level warning "
                                  "--frames 1196 --at-frame 1195 --screenshot '" +
                                  picture + "'");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "battle_debug_overlays", {.channel = 8, .pixels = 1200});
#endif
}

// A key press names its frame and a digit or a key as KeyCode spells it.
TEST(BattleDebugOverlaysScreenTest, MalformedKeyPressIsRefused) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--key is a developer option";
#else
  for (const char* key : {"1", "x:1", "5:", "-5:1", "5:12", "5:alpha1", "5:Alpha"}) {
    const ClientRun run = RunClient(std::string("--frames 1 --key '") + key + "'");
    EXPECT_EQ(run.exitCode, 2) << key;
    EXPECT_NE(run.log.find("--key needs FRAME:KEY"), std::string::npos) << key;
  }
  const ClientRun run = RunClient("--frames 3 --key 1:Alpha1 --key 2:Space --log-level info");
  EXPECT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("client: press Alpha1 in frame 1"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("client: press Space in frame 2"), std::string::npos) << run.log;
#endif
}

}  // namespace
