// The newcomer login views drawn by the client against the scripted server, after
// login.txt and events-newcomer.txt: Ann claimed two days, the last yesterday, so the
// third day waits and the seven-day banner shows. The classic screen opens through its
// developer dialog (the classic events list's newcomer entry opens the same screen).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace events_newcomer_login_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

// Both tests build their server command from this directory, naming login.txt first so that the
// login is scripted before the newcomer event data.
const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

TEST(EventsNewcomerLoginScreenTest, TheClassicScreenShowsTheThirdDayToClaimAndMatchesItsGolden) {
  TempFolder folder("newcomer-daily-picture");
  const std::string picture = folder / "newcomer_daily.png";
  // The device time, both seeds and the size are pinned because a picture is compared pixel for
  // screen with a stored one, and the claimable day depends on the date. The dialog is asked for
  // at frame 900 of 1300, which leaves 400 frames for the screen to open and settle.
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1300 --dump-screens --show-dialog 900:newcomer-daily --screenshot '" + picture +
                    "' --when-settled Canvas/EventNewcomerDaily",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-newcomer.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("no day object"), std::string::npos) << run.log;
  // The last entry is the latest dump, so the checks below see the end state. It is copied into a
  // string because a reference could outlive the container that Dumps returns.
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("button Window/ButtonClaim \"領取\" interactable"), std::string::npos) << last;
  // Day objects count from zero: Day2 carries the caption for day 3.
  EXPECT_NE(last.find("Window/Grid/Day2/Label \"第3天\""), std::string::npos) << last;
  EXPECT_NE(last.find("Window/Grid/Day2/Reward/NumberBg/Number \"20,000\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "newcomer_daily");
}

TEST(EventsNewcomerLoginScreenTest, TheEventsHubOpensOnTheNewcomerTabAndMatchesItsGolden) {
  TempFolder folder("newcomer-login-picture");
  const std::string picture = folder / "events_newcomer_login.png";
  // Unlike the classic test, this one taps the resource panel's button, so the route into the hub
  // is covered too.
  const ClientRun run = RunClient(
      "--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
          "--frames 1300 --dump-screens --tap 900:Canvas/Dashboard/ResourcePanel/Community/NewEvents --screenshot '" +
          picture + "' --when-settled Canvas/NewEvents",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-newcomer.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("no day object"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Content/NewComerLogin/Days/Day2/ButtonReceive \"領取\" interactable"), std::string::npos)
      << last;
  // The path is searched without caption or state, so a receive button listed for the fourth day
  // fails the test even when it is not interactable.
  EXPECT_EQ(last.find("Content/NewComerLogin/Days/Day3/ButtonReceive"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "events_newcomer_login");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace events_newcomer_login_screen_tests
