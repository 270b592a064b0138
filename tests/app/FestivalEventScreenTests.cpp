// The festival screen drawn by the client against the scripted server, after login.txt
// and events-festival.txt: season 1 running with 860 current and 2340 total points,
// three daily rewards claimed, the last yesterday, so day 4 waits today. The screen opens
// through its developer dialog (the classic events list opens it in a
// festival season; the dialog opens it alone).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace festival_event_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

TEST(FestivalEventScreenTest, TheDailyTabShowsDayFourToClaimAndMatchesItsGolden) {
  TempFolder folder("festival-daily-picture");
  const std::string picture = folder / "festival_daily.png";
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1300 --dump-screens --show-dialog 900:festival-event --screenshot '" + picture +
                    "' --when-settled Canvas/FestivalEvent",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-festival.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("Festival art:"), std::string::npos) << "the banner is a manifest key: " << run.log;
  EXPECT_EQ(run.log.find("not registered"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Window/BannerFrame/Points/Total \"累計積分：2,340/20,000\""), std::string::npos) << last;
  EXPECT_NE(last.find("Entry_3/Description \"第4天\""), std::string::npos) << last;
  EXPECT_NE(last.find("button Window/DailyScroll/Viewport/Content/Entry_3/ButtonOperate \"領取\" interactable"),
            std::string::npos)
      << last;
  ExpectPictureMatchesGolden(picture, "festival_daily");
}

// The point shop and the bundle tab after login.txt and events-festival-shop.txt: 150
// current and 2340 total points, one of three summon tickets bought, bundle 1 bought out
// and bundle 2 twice. The hero shards wait for 200 current points; the pictures match
// their goldens.
TEST(FestivalEventScreenTest, ThePointShopAndTheBundleTabMatchTheirGoldens) {
  struct Case {
    const char* name;
    const char* tab;
    const char* list;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"festival_shop",
       "Tab_2",
       "ShopScroll",
       {"Goods_202/Limit/Value \"目前積分達到200解鎖\"", "Goods_201/Limit/Value \"剩餘：2/3\"",
        "Goods_203/Limit/Value \"不限購\"", "Goods_204/Price/Value \" 500\""}},
      {"festival_bundle",
       "Tab_3",
       "BundleScroll",
       {"Entry_0/Limit \"剩餘：0/1\"", "Entry_1/Limit \"不限購\"",
        "button Window/BundleScroll/Viewport/Content/Entry_1/ButtonOperate \"購買後領取\" interactable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder(std::string(c.name) + "-picture");
    const std::string picture = folder / (std::string(c.name) + ".png");
    const ClientRun run = RunClient(
        "--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
            "--frames 1600 --dump-screens --show-dialog 900:festival-event --tap "
            "1100:Canvas/FestivalEvent/Window/Tabs/" +
            c.tab + " --screenshot '" + picture + "' --when-settled Canvas/FestivalEvent/Window/" + c.list,
        ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-festival-shop.txt"}));
    ASSERT_EQ(run.exitCode, 0) << Failure(run);
    EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
    EXPECT_EQ(run.log.find("not registered"), std::string::npos) << run.log;
    const std::string last = Dumps(run.out).rbegin()->second;
    for (const std::string& line : c.seen) EXPECT_NE(last.find(line), std::string::npos) << line << "\n" << last;
    ExpectPictureMatchesGolden(picture, c.name);
  }
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace festival_event_screen_tests
