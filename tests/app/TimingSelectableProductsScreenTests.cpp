// The timed selectable products carousel drawn by the client against the scripted server,
// reached as a player reaches it: from the castle's carousel button, shown with the time
// left until the earliest product ends, over three timed products
// (shop-timing-products.txt).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace timing_selectable_products_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kOpen = "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/TimingSelectableProducts ";

TEST(TimingSelectableProductsScreenTest, TheCastleButtonCountsDownAndOpensTheFirstPageMatchingItsGolden) {
  TempFolder folder("timing-products-picture");
  const std::string picture = folder / "timing_products.png";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--frames 1300 --dump-screens " +
          kOpen + "--screenshot '" + picture + "' --when-settled Canvas/TimingSelectableProducts",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-timing-products.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("cannot be built"), std::string::npos) << run.log;
  const auto dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty()) << run.out;
  bool castleButton = false;
  for (const auto& [frame, dump] : dumps)
    castleButton =
        castleButton || dump.find("button MinorSystems/LowerCanvas/TimingSelectableProducts \"") != std::string::npos;
  EXPECT_TRUE(castleButton) << "the castle shows its carousel button: " << run.out;
  const std::string last = dumps.rbegin()->second;
  EXPECT_NE(last.find("Product-11"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "timing_products");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace timing_selectable_products_screen_tests
