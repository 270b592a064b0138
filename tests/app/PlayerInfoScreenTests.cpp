// The player info panel drawn by the client against the scripted server (the social base
// data/transcripts/login.txt, then social-pinfo.txt), reached as a player reaches it:
// the resource panel's friends button opens the friends window, whose rows open the
// panel. 月影's open team shows its four heroes (the golden); <i>Quill</i>'s hidden team is
// masked; Dorian Vale has none; the friend 林小雨 sees her hidden heroes and challenges
// them: the team entry's Challenge sends 180 with the main team and her id, the server
// starts the friendly battle, it is fought to its end, and the result's Return brings
// the player back to the friends window. The scripted server fails the run on a 123 for
// another player than the transcript's, or a 180 with other fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace player_info_screen_tests {

const std::string kSocial = ScriptedServerCommand(std::vector<std::string>{
    GAME_SOURCE_DIR "/data/transcripts/login.txt", GAME_SOURCE_DIR "/data/transcripts/social-pinfo.txt"});
const std::string kWindow = "Canvas/FriendList/Window/";
const std::string kPanel = "Canvas/FriendList/PlayerInfoViewer";
const std::string kToTheRecommendations =
    "--tap 850:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand "
    "--tap 950:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/FriendList --tap 1100:" +
    kWindow + "ClassFilter/Recommend ";
const std::string kRecommended = kWindow + "SearchContent/Scroll/Viewport/Layout/Row";
const std::string kClose = kPanel + "/Window/ButtonClose";
// Each recommended player in turn, then the friend, whose team is challenged.
const std::string kEveryPlayerThenTheChallenge =
    "--tap 1200:" + kRecommended + "5504 --tap 1350:" + kClose + " --tap 1400:" + kRecommended +
    "5503 --tap 1550:" + kClose + " --tap 1600:" + kRecommended + "5505 --tap 1750:" + kClose +
    " --tap 1800:" + kWindow + "ClassFilter/All --tap 1900:" + kWindow +
    "FriendContent/Scroll/Viewport/Layout/Row5501 --tap 2050:" + kPanel +
    "/Window/ButtonLayout/ButtonChallenge --tap 2200:Canvas/BattleEntrance2/Window/ButtonLayout/ButtonChallenge "
    "--tap 2400:BattleResult/ButtonLayout/ButtonConfirm ";

TEST(PlayerInfoScreenTest, APlayerWithFourHeroesInTheOpenFirstStateMatchesItsGolden) {
  TempFolder folder("player-info-picture");
  const std::string picture = folder / "player-info.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --frames 1500 --size 640x360 " + kLoginTap + kToTheRecommendations +
                    "--tap 1200:" + kRecommended + "5504 --screenshot '" + picture + "' --when-settled " + kPanel,
                kSocial);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await ArenaDefenseTeamBriefReplicate player=5504"), std::string::npos) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "player_info");
}

TEST(PlayerInfoScreenTest, EachPlayerAsksForHisTeamAndAFriendlyBattleIsFoughtAndReturnsToTheFriends) {
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --frames 7000 --size 640x360 "
      "--dump-screens " +
          kLoginTap + kToTheRecommendations + kEveryPlayerThenTheChallenge,
      kSocial);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::string everything = run.out + run.log;
  EXPECT_NE(everything.find("the transcript is done"), std::string::npos) << Failure(run);
  EXPECT_TRUE(InOrder(
      everything,
      {": await ArenaDefenseTeamBriefReplicate player=5504", ": await ArenaDefenseTeamBriefReplicate player=5503",
       ": await ArenaDefenseTeamBriefReplicate player=5505", ": await ArenaDefenseTeamBriefReplicate player=5501",
       ": await BattleFriendly team=0 rival=5501", ": await BattleEnd result=1"}))
      << Failure(run);
  EXPECT_TRUE(InOrder(run.log, {"castle session: from Battle",
                                "UIModulePlayerInfoViewer: back from the friendly battle to UISystemFriendList"}))
      << Failure(run);

  // What each panel showed: the masked entries carry the hidden caption, the open ones a
  // hero's level; the buttons by player.
  bool sawMasked = false, sawNoTeam = false, sawFriend = false;
  for (const auto& [frame, dump] : Dumps(run.out)) {
    const bool panel = dump.find("text PlayerInfoViewer/Window/AccountInfo/Detail/IDEntry/ID") != std::string::npos;
    if (!panel) continue;
    const bool challenge =
        dump.find("button PlayerInfoViewer/Window/ButtonLayout/ButtonChallenge") != std::string::npos;
    const bool addFriend = dump.find("button PlayerInfoViewer/Window/ButtonLayout/ButtonFriend") != std::string::npos;
    if (dump.find("ID \"5503\"") != std::string::npos && dump.find("已隱藏") != std::string::npos) {
      sawMasked = true;
      EXPECT_FALSE(challenge) << frame << dump;
      EXPECT_TRUE(addFriend) << frame << dump;
      EXPECT_NE(dump.find("<\u200Bi>Quill<\u200B/i>"), std::string::npos) << "the markup reads as typed: " << dump;
    }
    if (dump.find("ID \"5505\"") != std::string::npos && dump.find("尚未設定防守陣容") != std::string::npos) {
      sawNoTeam = true;
      EXPECT_FALSE(challenge) << frame << dump;
    }
    if (dump.find("ID \"5501\"") != std::string::npos && dump.find("Lv12") != std::string::npos) {
      sawFriend = true;
      EXPECT_EQ(dump.find("已隱藏"), std::string::npos) << "a friend sees the hidden heroes: " << dump;
      EXPECT_TRUE(challenge) << frame << dump;
      EXPECT_FALSE(addFriend) << frame << dump;
    }
  }
  EXPECT_TRUE(sawMasked && sawNoTeam && sawFriend) << run.out;
}

}  // namespace player_info_screen_tests
