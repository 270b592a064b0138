// The daily login views drawn by the client against the scripted server on a device clock
// in March 2027, reached as a player reaches them (events-daily-login.txt: five days of
// March's login cycle claimed, the last yesterday; three newcomer rewards claimed on
// earlier days): the events hub's daily login tab from the resource panel's events button,
// and the classic daily login screen from the resource panel's bonus menu. A claim on
// either sends its own request and redraws on the reply.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace events_daily_login_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

// Every test hands the scripted server login.txt first, then events-daily-login.txt; the two claim
// tests add a third script that answers their request.
const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
// 2027-03-10 12:00 UTC.
const std::string kMarch = "--device-time 1804680000 ";
// The tab exists to be tapped only once the hub is open, so its tap comes 100 frames after the
// button's. The trailing space matters, since the callers append the next option directly.
const std::string kOpenHubTab =
    "--tap 800:Canvas/Dashboard/ResourcePanel/Community/NewEvents --tap 900:Canvas/NewEvents/Window/Tabs/Tab_3 ";
// The bonus list is expanded in frame 800 before its DailyLogin entry is tapped in frame 900.
const std::string kOpenClassic =
    "--tap 800:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand --tap "
    "900:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/DailyLogin ";
// Relative to the screen, as the dumps print paths; a tap needs Canvas/NewEvents/ in front of it.
const std::string kDays = "Window/Content/DailyLogin/Days/Layout/";

TEST(EventsDailyLoginScreenTest, TheHubsDailyLoginTabShowsMarchsCycleAndMatchesItsGolden) {
  TempFolder folder("events-daily-login-picture");
  const std::string picture = folder / "events_daily_login.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kMarch + kLoginTap +
                    "--frames 1300 --dump-screens " + kOpenHubTab + "--screenshot '" + picture +
                    "' --when-settled Canvas/NewEvents/Window/Content/DailyLogin",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-daily-login.txt"}));
  // A fatal check, so a failed run reports its own failure instead of a string of missing texts
  // below.
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  // Five days are claimed, so the sixth is the one open to claim.
  EXPECT_NE(last.find("button " + kDays + "Day_6 \"2\" interactable"), std::string::npos) << last;
  // The cycle follows the month of the device clock: March has 31 days, so Day_31 is listed and
  // Day_32 is not. Another month in kMarch would change both checks.
  EXPECT_NE(last.find(kDays + "Day_31"), std::string::npos) << last;
  EXPECT_EQ(last.find(kDays + "Day_32"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "events_daily_login");
}

// The claim is tapped in frame 1100, 200 frames after the tab, and the run goes on to frame 1500
// so that the reply and the redraw reach the last dump.
TEST(EventsDailyLoginScreenTest, TheMonthlyClaimSendsOnceAndTheClaimedDayShowsItsLoot) {
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kMarch + kLoginTap +
                    "--frames 1500 --dump-screens " + kOpenHubTab + "--tap 1100:Canvas/NewEvents/" + kDays + "Day_6",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-daily-login.txt",
                                       kTranscripts + "events-daily-login-monthly-claim.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await DailyLoginClaim"), std::string::npos) << run.out;
  // Together with the check above: the request was sent, and no further one was left without an
  // answer.
  EXPECT_EQ(run.out.find("left unanswered: DailyLoginClaim"), std::string::npos) << "one claim: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("(UISystemExpeditionLootCollector)"), std::string::npos) << last;
  // A disabled button is dumped as "not interactable" after its label, so this text matches only a
  // day that can still be claimed; the day itself may stay listed.
  EXPECT_EQ(last.find("button " + kDays + "Day_6 \"2\" interactable"), std::string::npos) << last;
}

TEST(EventsDailyLoginScreenTest, TheBonusMenuOpensTheClassicScreenAndMatchesItsGolden) {
  TempFolder folder("events-daily-login-classic-picture");
  const std::string picture = folder / "events_daily_login_classic.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kMarch + kLoginTap +
                    "--frames 1300 --dump-screens " + kOpenClassic + "--screenshot '" + picture +
                    "' --when-settled Canvas/DailyLogin",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-daily-login.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  // The slash after Day_1 keeps the search from being satisfied by Day_12.
  EXPECT_NE(last.find("text Window/Entries/Layout/Day_1/Caption \"第1天\""), std::string::npos) << last;
  EXPECT_NE(last.find("text Window/Entries/Layout/Day_12/Caption \"第12天\""), std::string::npos) << last;
  EXPECT_NE(last.find("button Window/ButtonAccept \"領取\" interactable"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "events_daily_login_classic");
}

// Three steps 200 frames apart: accept in frame 1100, confirm the popup in 1300, end at 1500. The
// popup has to be closed for the classic screen to be on top again in the last dump.
TEST(EventsDailyLoginScreenTest, TheClassicAcceptClaimsTheNewcomerRewardAndShowsItAccepted) {
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kMarch + kLoginTap +
                    "--frames 1500 --dump-screens " + kOpenClassic +
                    "--tap 1100:Canvas/DailyLogin/Window/ButtonAccept --tap "
                    "1300:'Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-daily-login.txt",
                                       kTranscripts + "events-daily-login-classic-claim.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await NewComerLoginClaim"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: NewComerLoginClaim"), std::string::npos) << "one claim: " << run.out;
  // The newcomer reward has its own request; accepting it must not leave a monthly claim waiting
  // as well.
  EXPECT_EQ(run.out.find("left unanswered: DailyLoginClaim"), std::string::npos) << run.out;
  // Searched in the whole output rather than the last dump, because the OK tap has dismissed the
  // popup by then.
  EXPECT_NE(run.out.find("text Window/TextField \"領取成功\""), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top DailyLogin (UISystemDailyLogin)"), std::string::npos) << last;
  // No label or state is given here, so the button must be gone altogether, not just disabled; the
  // accepted label is shown instead.
  EXPECT_EQ(last.find("button Window/ButtonAccept"), std::string::npos) << last;
  EXPECT_NE(last.find("text Window/Accepted/Label \"已領取\""), std::string::npos) << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace events_daily_login_screen_tests
