// The guild hub drawn by the client against the scripted server (login.txt, then
// guild-hub.txt: Ann, the master of "Oaks", not yet checked in today, 50 experience
// short of level 4; a pronouncement holding markup and format patterns; the guild war's
// season 2 taking sign-ups), reached as a player reaches it: the tray's guild button. Its
// first state matches its golden, shows the pronouncement as typed and counts the war's
// sign-up down as the war screen does; the check-in sends its request once, and the reply
// lifts the guild a level with the spare experience carried and turns the button off.
// The member and history tabs play their own transcripts (guild-hub-members.txt,
// guild-hub-history.txt).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace guild_hub_screen_tests {

const std::string kLogin = GAME_SOURCE_DIR "/data/transcripts/login.txt";
const std::string kHub = GAME_SOURCE_DIR "/data/transcripts/guild-hub.txt";
const std::string kToTheHub = "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild ";

// A run against login.txt and the hub's transcript, reached through the tray.
ClientRun RunHub(const std::string& options, const std::string& transcript = kHub) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 " + kLoginTap + kToTheHub + options,
                   ScriptedServerCommand({kLogin, transcript}));
}
// The last screen dump of a run on a tab of the hub (a tap on it at frame 1000).
std::string LastDumpOnTab(const std::string& tab, const std::string& transcript) {
  const ClientRun run = RunHub("--frames 1200 --dump-screens --tap 1000:Canvas/Guild/TabBar/" + tab,
                               GAME_SOURCE_DIR "/data/transcripts/" + transcript);
  EXPECT_EQ(run.exitCode, 0) << Failure(run);
  const auto dumps = Dumps(run.out);
  return dumps.empty() ? std::string() : dumps.rbegin()->second;
}

TEST(GuildHubScreenTest, TheTraysGuildButtonOpensTheHubOnItsActivityTabMatchingItsGolden) {
  TempFolder folder("guild-hub-picture");
  const std::string picture = folder / "guild-hub.png";
  const ClientRun run = RunHub("--frames 1000 --size 640x360 --dump-screens --screenshot '" + picture +
                               "' --when-settled Canvas/Guild/top");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemGuild"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  // Escaped and never used as a pattern: a zero-width space keeps each '<' from a tag.
  EXPECT_NE(last.find("text top/pronounce \"<\u200Bb>Raid<\u200B/b> at dusk {0} {2} {\""), std::string::npos) << last;
  EXPECT_NE(last.find("text top/exp/Text \"2,950/3,000\""), std::string::npos) << last;
  EXPECT_NE(last.find("button top/buttonCheckIn \"簽到\" interactable"), std::string::npos) << last;
  // Season 2's sign-up, counted down as the guild war screen counts it.
  EXPECT_NE(last.find("Template_pvp/Status/Status \"2天14小時後報名截止\""), std::string::npos) << last;
  // The first tab is the activities: the member and history lists are hidden.
  EXPECT_NE(last.find("Template_shop"), std::string::npos) << last;
  EXPECT_EQ(last.find("Template_member"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "guild_hub");
}

TEST(GuildHubScreenTest, CheckInLevelsTheGuildUpWithTheSpareExperienceCarriedAndTurnsTheButtonOff) {
  const ClientRun run = RunHub(
      "--frames 1300 --dump-screens --tap 1000:Canvas/Guild/top/buttonCheckIn "
      "--tap '1100:PopupBox(Clone)/Window/ButtonLayout/ButtonOK'");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("簽到成功！公會獲得120點經驗，你獲得100公會積分。"), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("text top/level \"4級\""), std::string::npos) << last;
  EXPECT_NE(last.find("text top/exp/Text \"70/4,000\""), std::string::npos) << last;
  EXPECT_NE(last.find("button top/buttonCheckIn \"已簽到\" not interactable"), std::string::npos) << last;
}

// The member tab, for the guild master: the master's own row has no controls; a vice
// master's row offers the hand-over, a demotion and removal, a junior's a promotion and
// removal; a nickname with markup and a format pattern reads as typed.
TEST(GuildHubScreenTest, TheMemberTabGivesEachRowTheControlsOfItsPosition) {
  const std::string last = LastDumpOnTab("Member", "guild-hub-members.txt");
  const std::string rows = "Content_member/Scroll/Viewport/Content/";
  EXPECT_EQ(last.find(rows + "Member4711/button"), std::string::npos) << last;
  EXPECT_NE(last.find(rows + "Member5300/buttonSetGuildMaster \"移交\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find(rows + "Member5300/buttonChangePosition \"降職\""), std::string::npos) << last;
  EXPECT_NE(last.find(rows + "Member5301/buttonChangePosition \"升職\""), std::string::npos) << last;
  EXPECT_EQ(last.find(rows + "Member5301/buttonSetGuildMaster"), std::string::npos) << last;
  EXPECT_NE(last.find(rows + "Member5302/buttonKick \"移出\""), std::string::npos) << last;
  EXPECT_NE(last.find(rows + "Member5302/Player/Nickname \"<\u200Bb>Rook<\u200B/b> {0}\""), std::string::npos) << last;
}

// The history tab (guild-hub-history.txt): the guild's events, sent out of order, listed
// newest first, each naming its player once the brief the tab asked for has come: the
// removal and the leaving of two former members, the promotion, five joins (one by a
// player named with markup and a format pattern, read as typed) and the founding.
TEST(GuildHubScreenTest, TheHistoryTabListsTheEventsNewestFirstWithTheMembersNamed) {
  const std::string last = LastDumpOnTab("History", "guild-hub-history.txt");
  const std::string rows = "text Content_history/Scroll/Viewport/Content/Event";
  std::size_t at = 0;
  for (const char* row :
       {"1766985000/content \"陳大文被移出了公會。\"", "1766975000/content \"Dorian Vale離開了公會。\"",
        "1766960000/content \"林小雨的職位變更為副會長。\"",
        "1766930000/content \"<\u200Bb>Rook<\u200B/b> {0}加入了公會。\"", "1766800000/content \"陳大文加入了公會。\"",
        "1766700000/content \"Dorian Vale加入了公會。\"", "1766600000/content \"Bram加入了公會。\"",
        "1766400000/content \"林小雨加入了公會。\"", "1766000000/content \"Ann建立了公會。\""}) {
    const std::size_t found = last.find(rows + row, at);
    ASSERT_NE(found, std::string::npos) << row << " after offset " << at << ":\n" << last;
    at = found + 1;
  }
  EXPECT_EQ(last.find("Content_member/"), std::string::npos) << last;
}

}  // namespace guild_hub_screen_tests
