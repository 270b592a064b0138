// The events hub's top-up rewards tab drawn by the client against the scripted server,
// reached as a player reaches it: the resource panel's events button, then the tab
// (events-cumulative-recharge.txt: today's totals current, so nothing is reloaded; the
// first daily tier claimed today, listed last).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace events_cumulative_recharge_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

TEST(EventsCumulativeRechargeScreenTest, TheDailyTiersFromTheEventsButtonMatchTheirGolden) {
  TempFolder folder("events-cumulative-recharge-picture");
  const std::string picture = folder / "events_cumulative_recharge.png";
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1300 --dump-screens " +
                    "--tap 800:Canvas/Dashboard/ResourcePanel/Community/NewEvents --tap "
                    "1000:Canvas/NewEvents/Window/Tabs/Tab_5 " +
                    "--screenshot '" + picture + "' --when-settled Canvas/NewEvents/Window/Content/General",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-cumulative-recharge.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("CumulativeRechargeLoad"), std::string::npos) << "current totals are not asked for";
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Window/Content/General/Title \"每日累儲\""), std::string::npos) << last;
  EXPECT_NE(last.find("Option_0/Title \"累計儲值6元\""), std::string::npos) << last;
  EXPECT_NE(last.find("Option_2/Button \"已領取\" not interactable"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "events_cumulative_recharge");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace events_cumulative_recharge_screen_tests
