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
  EXPECT_NE(last.find("button Window/Tabs/Tab_2 \"新人登入\" interactable"), std::string::npos) << last;
  EXPECT_EQ(last.find("Window/Tabs/Tab_4"), std::string::npos) << "no convene in the sample tables: " << last;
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

#endif  // GAME_DEVELOPER_BUILD

}  // namespace events_hub_screen_tests
