// The guild war screen drawn by the client against the scripted server after login.txt,
// reached as a player reaches it: the tray's guild button, the hub's war entry. Season 2
// takes applications (guild-war.txt): the entrance shows the sign-up countdown, the
// registration for the master and the two approved participants with their teams, the
// name holding markup as typed. Participant management (guild-war-manage.txt) lists all
// four entries, the former member last, and asks for the briefs it lacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace guild_war_screen_tests {

const std::string kLogin = GAME_SOURCE_DIR "/data/transcripts/login.txt";
const std::string kWar = GAME_SOURCE_DIR "/data/transcripts/guild-war.txt";
const std::string kManage = GAME_SOURCE_DIR "/data/transcripts/guild-war-manage.txt";
const std::string kApply = GAME_SOURCE_DIR "/data/transcripts/guild-war-apply.txt";
const std::string kToWar =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild "
    "--tap 1000:Canvas/Guild/Content_activity/Scroll/Viewport/Content/Template_pvp/buttonGOTO ";

ClientRun RunWar(const std::string& options, const std::vector<std::string>& transcripts) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kToWar + options,
                   ScriptedServerCommand(transcripts));
}

TEST(GuildWarScreenTest, TheEntranceInTheSignUpFirstStateMatchesItsGolden) {
  TempFolder folder("guild-war-entrance-picture");
  const std::string picture = folder / "guild-war-entrance.png";
  const ClientRun run =
      RunWar("--frames 1400 --screenshot '" + picture + "' --when-settled Canvas/GuildWar", {kLogin, kWar});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemGuildWar (0, 0, 0)"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "guild_war_entrance");
}

TEST(GuildWarScreenTest, ParticipantManagementFirstStateMatchesItsGolden) {
  TempFolder folder("guild-war-participants-picture");
  const std::string picture = folder / "guild-war-participants.png";
  const ClientRun run = RunWar(
      "--frames 1500 --tap 1200:Canvas/GuildWar/Entrance/RegisterGroup/RegisterOperation/ButtonParticipantManage "
      "--screenshot '" +
          picture + "' --when-settled Canvas/GuildWar/ParticipantManage",
      {kLogin, kWar, kManage});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "guild_war_participants");
}

TEST(GuildWarScreenTest, ApplyingWithAnEmptyWarTeamSendsTheActiveTeamAsTeam102First) {
  const ClientRun run =
      RunWar("--frames 1600 --tap 1200:Canvas/GuildWar/Entrance/ParticipantGroup/ButtonApply", {kLogin, kWar, kApply});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await TeamUpdatePawn team=102 member1=11", ": await GuildWarApply"})) << run.out;
  EXPECT_NE(run.out.find("left unanswered: TeamUpdateStrategy"), std::string::npos) << "87 before 4011: " << run.out;
  EXPECT_EQ(run.out.find("left unanswered: GuildWarApply"), std::string::npos) << "one application: " << run.out;
}

}  // namespace guild_war_screen_tests
