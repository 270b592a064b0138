// The guild war's rival list and records drawn by the client against the scripted server
// after login.txt, reached as a player reaches them: the tray's guild button, the hub's
// guild war entry, then the entrance's Battle or Battle-history button. Season 3 is at
// war with Oaks registered and Ann, 林小雨 and Bram approved (guild-war-challenge.txt). A
// battle against the first rival goes through the team entry (170 with mode 6, team 0 and
// rival 0) and, won, brings the player back to the guild war screen on its entrance; the
// records show the battles sent in three parts once, and a battle's Playback replays it
// and comes back to the records. The scripted server fails a run on a request with other
// fields than the transcript's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace guild_war_challenge_screen_tests {

const std::string kLogin = GAME_SOURCE_DIR "/data/transcripts/login.txt";
const std::string kWar = GAME_SOURCE_DIR "/data/transcripts/guild-war-challenge.txt";
const std::string kView = GAME_SOURCE_DIR "/data/transcripts/guild-war-challenge-view.txt";
const std::string kBattle = GAME_SOURCE_DIR "/data/transcripts/guild-war-challenge-battle.txt";
const std::string kHistory = GAME_SOURCE_DIR "/data/transcripts/guild-war-history.txt";
const std::string kReplay = GAME_SOURCE_DIR "/data/transcripts/guild-war-history-replay.txt";
const std::string kToTheWar =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild "
    "--tap 1000:Canvas/Guild/Content_activity/Scroll/Viewport/Content/Template_pvp/buttonGOTO ";
const std::string kToTheRivals = kToTheWar + "--tap 1150:Canvas/GuildWar/Entrance/BattleGroup/ButtonBattle ";
const std::string kToTheBattleAndBack =
    "--tap 1250:Canvas/GuildWar/Challenge/Layout/Rival0/ButtonChallenge "
    "--tap 1350:Canvas/BattleEntrance2/Window/ButtonLayout/ButtonChallenge "
    "--tap 1500:BattleResult/ButtonLayout/ButtonConfirm ";

ClientRun RunWar(const std::string& options, const std::vector<std::string>& transcripts) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + options,
                   ScriptedServerCommand(transcripts));
}

TEST(GuildWarChallengeScreenTest, TheRivalListFirstStateMatchesItsGolden) {
  TempFolder folder("guild-war-challenge-picture");
  const std::string picture = folder / "challenge.png";
  const ClientRun run = RunWar(
      "--frames 1500 " + kToTheRivals + "--screenshot '" + picture + "' --when-settled Canvas/GuildWar/Challenge",
      {kLogin, kWar, kView});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await GuildWarRivalLoad"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "guild_war_challenge");
}

TEST(GuildWarChallengeScreenTest, ABattleAgainstARivalGoesThroughTheTeamEntryAndReturnsToTheWarScreen) {
  const ClientRun run =
      RunWar("--frames 4400 --dump-screens " + kToTheRivals + kToTheBattleAndBack, {kLogin, kWar, kView, kBattle});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await BattleStart mode=6 team=0 rival=0", ": await BattleEnd result=1",
                                ": await GuildWarRivalLoad"}))
      << run.out;
  EXPECT_TRUE(InOrder(run.log, {"castle session: from Battle", "Back from a guild war battle",
                                "opening UISystemGuild (0, 0, 0)", "opening UISystemGuildWar (0, 0, 0)"}))
      << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top GuildWar (UISystemGuildWar)"), std::string::npos) << last;
  EXPECT_NE(last.find("button Entrance/BattleGroup/ButtonBattle"), std::string::npos) << last;
}

TEST(GuildWarChallengeScreenTest, TheRecordsFirstStateMatchesItsGolden) {
  TempFolder folder("guild-war-history-picture");
  const std::string picture = folder / "history.png";
  const ClientRun run = RunWar("--frames 1500 " + kToTheWar +
                                   "--tap 1150:Canvas/GuildWar/Entrance/ParticipantGroup/ButtonBattleHistory "
                                   "--screenshot '" +
                                   picture + "' --when-settled Canvas/GuildWar/BattleHistory",
                               {kLogin, kWar, kHistory});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await GuildWarLadderGet", ": await GuildWarPlayerLadderGet"})) << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "guild_war_history");
}

TEST(GuildWarChallengeScreenTest, ABattleInTheRecordsReplaysAndReturnsToTheRecords) {
  const std::string tabs = "Canvas/GuildWar/BattleHistory/Window/Content/TabBar/";
  const ClientRun run = RunWar(
      "--frames 7600 --dump-screens " + kToTheRivals + kToTheBattleAndBack +
          "--tap 4500:Canvas/GuildWar/Entrance/ParticipantGroup/ButtonBattleHistory --tap 4600:" + tabs +
          "Tab1 --tap 4700:" + tabs +
          "Tab2 --tap 5200:Canvas/GuildWar/BattleHistory/Window/Content/ScrollView_BattleHistory/Viewport/Content/"
          "Battle1/ButtonPlayback --tap '5400:PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
      {kLogin, kWar, kView, kBattle, kHistory, kReplay});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(
      run.out, {": await GuildWarBattleHistoryGet", ": await BattleReplay attacker=4711 defender=6101 time=1766999400",
                ": await GuildWarLadderGet"}))
      << run.out;
  EXPECT_TRUE(InOrder(run.log, {"Back from a guild war replay", "opening UISystemGuildWar (3, 0, 0)"})) << run.log;
  // The three parts were shown once: three rows, never six.
  const auto dumps = Dumps(run.out);
  bool sawRecords = false;
  for (const auto& [frame, dump] : dumps) {
    if (dump.find("ScrollView_BattleHistory/Viewport/Content/Battle3") == std::string::npos) continue;
    sawRecords = true;
    EXPECT_EQ(dump.find("ScrollView_BattleHistory/Viewport/Content/Battle4"), std::string::npos) << dump;
  }
  EXPECT_TRUE(sawRecords) << run.out;
}

}  // namespace guild_war_challenge_screen_tests
