// The developers' battle overlays over the seeded PvE battle (--battle-overlays, a
// developer option): a hero tapped, key 1 pressed once the enemies are on the field,
// then the aggro labels over the pawns and the log's first lines.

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
                                  "--battle-overlays --tap 400:_TapCollider --key 690:1 --log-level warning "
                                  "--frames 751 --at-frame 750 --screenshot '" +
                                  picture + "'");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "battle_debug_overlays", {.channel = 8, .pixels = 1200});
#endif
}

}  // namespace
