// The events hub drawn by the client against the scripted server, reached as a player
// reaches it: from the resource panel's events button, on its first tab and on the daily
// bundle tab (events-hub.txt: the free daily gift taken yesterday, so free again today).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace events_hub_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kOpen = "--tap 800:Canvas/Dashboard/ResourcePanel/Community/NewEvents ";
const std::string kTabs = "Canvas/NewEvents/Window/Tabs/";

// The hub opened, then the tab tapped in frame 1000 (none: the first tab as the hub
// settles), photographed at frame 1300 once it has redrawn; the last screen dump.
std::string RunHub(const std::string& picture, const std::string& tab) {
  const std::string taps =
      tab.empty() ? "--when-settled Canvas/NewEvents" : "--tap 1000:" + kTabs + tab + " --at-frame 1300";
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1400 --dump-screens " + kOpen + "--screenshot '" + picture + "' " + taps,
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-hub.txt"}));
  EXPECT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("UISystemNewEvents is not registered"), std::string::npos) << run.log;
  const auto dumps = Dumps(run.out);
  return dumps.empty() ? std::string() : dumps.rbegin()->second;
}

TEST(EventsHubScreenTest, TheEventsButtonOpensTheFirstTabAndMatchesItsGolden) {
  TempFolder folder("events-hub-picture");
  const std::string picture = folder / "events_hub.png";
  const std::string last = RunHub(picture, "");
  EXPECT_NE(last.find("button Window/Tabs/Tab_2 \"新手登入\" interactable"), std::string::npos) << last;
  EXPECT_EQ(last.find("Window/Tabs/Tab_4"), std::string::npos)
      << "the level-30 account is below the convene's level: " << last;
  ExpectPictureMatchesGolden(picture, "events_hub");
}

TEST(EventsHubScreenTest, TheDailyBundleTabListsTheBundlesAndMatchesItsGolden) {
  TempFolder folder("events-daily-bundle-picture");
  const std::string picture = folder / "events_daily_bundle.png";
  const std::string last = RunHub(picture, "Tab_6");
  EXPECT_NE(last.find("Window/Content/General/Title \"每日禮包\""), std::string::npos) << last;
  EXPECT_NE(last.find("Options1/Viewport/Layout/Option_0/Button \"免費\" interactable"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "events_daily_bundle");
}

// The convene tab after events-convene.txt (level 35, the window open with 9 days 5 hours
// left, 35 five-star heroes summoned, the tier of 10 claimed): the hub opened, the tab
// tapped in frame 1000, photographed at frame 1300; the last screen dump.
std::string RunConvene(const std::string& picture) {
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1400 --dump-screens " + kOpen + "--tap 1000:" + kTabs + "Tab_4 --screenshot '" + picture +
                    "' --at-frame 1300",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-convene.txt"}));
  EXPECT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  const auto dumps = Dumps(run.out);
  return dumps.empty() ? std::string() : dumps.rbegin()->second;
}

TEST(EventsHubScreenTest, TheConveneTabListsTheReachedTierFirstAndTheClaimedOneLastAndMatchesItsGolden) {
  TempFolder folder("events-convene-picture");
  const std::string picture = folder / "events_convene.png";
  const std::string last = RunConvene(picture);
  for (const char* line : {
           "button Window/Tabs/Tab_4 \"英雄召集\" interactable",
           "text Window/Content/General/Title \"召集活動剩餘9天5小時\"",
           "Layout/Option_0/Title \"召喚30名五星英雄\"",
           "Layout/Option_0/Progress/Text \"30/30\"",
           "Layout/Option_0/Button \"領取\" interactable",
           "Layout/Option_1/Progress/Text \"35/50\"",
           "Layout/Option_1/Button \"前往召喚\" interactable",
           "Layout/Option_2/Title \"召喚100名五星英雄\"",
           "Layout/Option_3/Title \"召喚10名五星英雄\"",
           "Layout/Option_3/Button \"已領取\" not interactable",
           "Layout/Option_3/SoldMask1/Stamp/Label \"已領取\"",
       })
    EXPECT_NE(last.find(line), std::string::npos) << line << "\n" << last;
  ExpectPictureMatchesGolden(picture, "events_convene");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace events_hub_screen_tests
