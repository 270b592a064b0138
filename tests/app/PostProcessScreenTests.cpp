// The seeded PvE battle drawn off-screen at the same moment with the battle camera's
// post-process pass and without it (--no-post-process): each against its golden picture,
// and the two must differ where the stage is drawn.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ClientRunSupport.h"
#include "platform/Texture2D.h"
#include "support/GoldenImage.h"

namespace post_process_screen_tests {

std::shared_ptr<Texture2D> BattleFrame(const std::string& extra, const std::string& golden) {
  TempFolder folder("post-process-picture");
  const std::string picture = folder / "picture.png";
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --serverless-battles pve --battle-seed 7 --random-seed 3 "
                                  "--size 640x360 --log-level warning --frames 801 --at-frame 800 " +
                                  extra + " --screenshot '" + picture + "'");
  EXPECT_EQ(run.exitCode, 0) << Failure(run);
  std::shared_ptr<Texture2D> drawn = Texture2D::FromPng(golden, golden::ReadFile(picture));
  if (!drawn) return nullptr;
  EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + golden + ".png", drawn->width(),
                                         drawn->height(), drawn->pixels(), APP_TEST_OUTPUT,
                                         {.channel = 8, .pixels = 300}));
  return drawn;
}

TEST(PostProcessScreenTest, TheBattleWithAndWithoutPostProcessMatchTheirGoldensAndDifferOnTheStage) {
  const std::shared_ptr<Texture2D> on = BattleFrame("", "post_process_battle_on");
  const std::shared_ptr<Texture2D> off = BattleFrame("--no-post-process", "post_process_battle_off");
  ASSERT_TRUE(on && off);
  ASSERT_EQ(on->width(), off->width());
  const auto& a = on->pixels();
  const auto& b = off->pixels();
  // Mean channel difference over the middle band of the screen (the stage).
  const int w = on->width(), h = on->height();
  long long sum = 0, count = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4 + c;
        const int d = std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        if (y > h / 4 && y < 3 * h / 4) sum += d, ++count;
      }
  EXPECT_GT(static_cast<double>(sum) / static_cast<double>(count), 2.0) << "the pass changes the stage";
}

}  // namespace post_process_screen_tests
