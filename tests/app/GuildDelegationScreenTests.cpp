// The guild delegations drawn by the client against the scripted server after login.txt
// and guild-delegation.txt (five more heroes, the delegation rules, "Clear the Old Mine"
// out with 45 minutes left). The list is reached as a player reaches it: the tray's guild
// button, the hub's activities scrolled to their last entry, its delegation entry. Accept
// opens the team set-up, the quick set fills it and start sends the team
// (guild-delegation-begin.txt); a hurried delegation is completed and its loot shown
// (guild-delegation-complete.txt).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace guild_delegation_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kLogin = GAME_SOURCE_DIR "/data/transcripts/login.txt";
const std::string kDelegation = GAME_SOURCE_DIR "/data/transcripts/guild-delegation.txt";
const std::string kBegin = GAME_SOURCE_DIR "/data/transcripts/guild-delegation-begin.txt";
const std::string kComplete = GAME_SOURCE_DIR "/data/transcripts/guild-delegation-complete.txt";
const std::string kActivities = "Canvas/Guild/Content_activity/Scroll/Viewport/Content/";
const std::string kRows = "Canvas/GuildDelegation/Window/ScrollView/viewport/Content/";
const std::string kTeam = "Canvas/GuildDelegationTeam/Window/";
// The tray's guild button, the activities dragged up to their last entry, the entry.
const std::string kToTheList = "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild --drag '980:" + kActivities +
                               "Template_pvp/buttonGOTO>" + kActivities +
                               "Template_pve/buttonGOTO' --tap 1060:" + kActivities + "Template_delegation/buttonGOTO ";

ClientRun RunDelegations(const std::string& options, const std::vector<std::string>& transcripts) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kToTheList + options,
                   ScriptedServerCommand(transcripts));
}

TEST(GuildDelegationScreenTest, TheListFromTheHubFirstStateMatchesItsGolden) {
  TempFolder folder("guild-delegation-picture");
  const std::string picture = folder / "guild-delegation.png";
  const ClientRun run = RunDelegations(
      "--frames 1200 --dump-screens --screenshot '" + picture + "' --when-settled Canvas/GuildDelegation",
      {kLogin, kDelegation});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemGuildDelegation"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  // One of two teams out; the running delegation first, 45 minutes left at 20 gold.
  EXPECT_NE(last.find("text Window/Footer/DelegationNum \"1 / 2\""), std::string::npos) << last;
  EXPECT_LT(last.find("Content/Delegation3/"), last.find("Content/Delegation1/")) << last;
  ExpectPictureMatchesGolden(picture, "guild_delegation");
}

TEST(GuildDelegationScreenTest, TheTeamSetupFirstStateMatchesItsGolden) {
  TempFolder folder("guild-delegation-team-picture");
  const std::string picture = folder / "guild-delegation-team.png";
  const ClientRun run = RunDelegations("--frames 1300 --tap 1120:" + kRows + "Delegation1/ButtonAccept --screenshot '" +
                                           picture + "' --when-settled Canvas/GuildDelegationTeam",
                                       {kLogin, kDelegation});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "guild_delegation_team");
}

TEST(GuildDelegationScreenTest, TheQuickSetTeamIsSentInTheFreeTeamAndTheSetupCloses) {
  const ClientRun run = RunDelegations("--frames 1500 --dump-screens --tap 1120:" + kRows +
                                           "Delegation1/ButtonAccept --tap 1200:" + kTeam +
                                           "ButtonQuickSet --tap 1260:" + kTeam + "ButtonStart",
                                       {kLogin, kDelegation, kBegin});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await GuildDelegationBegin index=1 team=1 pawn0=11 pawn1=14 pawn2=16 pawn3=17"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.log.find("开始一键委托"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("text Window/Footer/DelegationNum \"2 / 2\""), std::string::npos) << last;
  EXPECT_EQ(last.find("GuildDelegationTeam"), std::string::npos) << "the set-up closed: " << last;
}

TEST(GuildDelegationScreenTest, ACompletedDelegationsLootFirstStateMatchesItsGolden) {
  TempFolder folder("guild-delegation-loot-picture");
  const std::string picture = folder / "guild-delegation-loot.png";
  const ClientRun run =
      RunDelegations("--frames 1300 --tap 1120:" + kRows + "Delegation1/ButtonComplete --screenshot '" + picture +
                         "' --when-settled Canvas/GuildDelegationLootViewer",
                     {kLogin, kDelegation, kComplete});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await GuildDelegationComplete index=1"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "guild_delegation_loot");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace guild_delegation_screen_tests
