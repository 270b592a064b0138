// The Xarena's rival picker, target info and defence records drawn by the client against
// the scripted server (data/transcripts/xarena.txt, then xarena-challenge.txt), reached as
// a player reaches them: the adventure tab's mode selection opens the Xarena, whose
// entrance opens each panel. The server fails the run on a request with other fields
// than the transcript's (3473 for Sable, 6201; 3481 with the newest record time 0).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"
#include "ui/framework/PlayerText.h"

namespace xarena_challenge_screen_tests {

const std::string kTaps =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXarena/Button "
    "--tap 1300:Canvas/Xarena/Entrance/ButtonChallenge "
    "--tap 1400:Canvas/Xarena/Challenge/Window/Tickets/ButtonAdd "
    "--tap '1500:PopupBox(Clone)/Window/ButtonLayout/ButtonOK' "
    "--tap 1600:Canvas/Xarena/Challenge/Window/ButtonClose "
    "--tap 1700:Canvas/Xarena/Entrance/RankList/Scroll/Viewport/Content/Rank1 "
    "--tap 1900:Canvas/Xarena/TargetInfo/Window/ButtonClose "
    "--tap 2000:Canvas/Xarena/Entrance/ButtonRecord "
    "--tap 2150:Canvas/Xarena/DefenseRecord/Window/ButtonClose "
    "--tap 2300:Canvas/Xarena/Entrance/ButtonRecord "
    "--tap 2500:Canvas/Xarena/DefenseRecord/Window/ButtonClose "
    "--tap 2600:Canvas/Xarena/Entrance/ButtonChallenge "
    // Waits until the cool-down is over and the button usable.
    "--tap 2700:Canvas/Xarena/Challenge/Window/ButtonRefresh ";

ClientRun RunChallenge(const std::string& options) {
  return RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kTaps + options,
      ScriptedServerCommand(std::vector<std::string>{GAME_SOURCE_DIR "/data/transcripts/xarena.txt",
                                                     GAME_SOURCE_DIR "/data/transcripts/xarena-challenge.txt"}));
}

void ExpectPanelMatches(int frames, const std::string& settled, const std::string& golden) {
  TempFolder folder(golden);
  const std::string picture = folder / "panel.png";
  const ClientRun run =
      RunChallenge("--frames " + std::to_string(frames) + " --screenshot '" + picture + "' --when-settled " + settled);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, golden);
}

TEST(XarenaChallengeScreenTest, TheRivalPickerFirstStateMatchesItsGolden) {
  ExpectPanelMatches(1390, "Canvas/Xarena/Challenge/Window/Content/Scroll/Viewport/Content/Rival1", "xarena_challenge");
}

TEST(XarenaChallengeScreenTest, TheTargetInfoFirstStateMatchesItsGolden) {
  ExpectPanelMatches(1890, "Canvas/Xarena/TargetInfo/Window/Teams", "xarena_target_info");
}

TEST(XarenaChallengeScreenTest, TheDefenceRecordsFirstStateMatchesItsGolden) {
  ExpectPanelMatches(2480, "Canvas/Xarena/DefenseRecord/Window/Scroll/Viewport/Content/Record1",
                     "xarena_defense_record");
}

// The whole road: one row per rank out of six records, the purchase's tickets, Sable's
// teams in their rows, the records empty then four with the markup of a nickname shown as
// typed, and the cool-down counted on the simulated clock down to a refresh.
TEST(XarenaChallengeScreenTest, RivalsPurchaseTeamsRecordsAndARefreshAfterTheCoolDown) {
  const ClientRun run = RunChallenge("--frames 21000 --dump-screens");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("the transcript is done"), std::string::npos) << Failure(run);
  EXPECT_TRUE(InOrder(
      run.out,
      {": await XarenaGetRivals\n", ": await XarenaPurchaseTicket\n", ": await XarenaGetParticipantTeams player=6201\n",
       ": XarenaGetDefenseRecord records=[]\n", ": XarenaGetDefenseRecord records=[{", ": await XarenaGetRivals\n",
       ": XarenaGetRivals result=0 rivals=[{mServerID=7 mID=6236"}))
      << Failure(run);

  const std::string rows = "text Challenge/Window/Content/Scroll/Viewport/Content/Rival";
  EXPECT_TRUE(InOrder(run.out, {(rows + "1/RankFrame/Rank \"40\"").c_str(), (rows + "2/RankFrame/Rank \"41\"").c_str(),
                                (rows + "3/RankFrame/Rank \"42\"").c_str(), (rows + "4/RankFrame/Rank \"43\"").c_str(),
                                (rows + "5/RankFrame/Rank \"44\"").c_str()}))
      << Failure(run);
  // Six free tickets and a purchase of three: nine.
  EXPECT_TRUE(InOrder(run.out, {"Tickets/Number \"6/5\"", "Tickets/Number \"9/5\""})) << Failure(run);

  const std::string teams = "text TargetInfo/Window/Teams/Team";
  EXPECT_TRUE(InOrder(
      run.out, {(teams + "1/RatingBg/Rating \"91,693\"").c_str(), (teams + "3/RatingBg/Rating \"82,974\"").c_str()}))
      << Failure(run);

  const std::string record = "text DefenseRecord/Window/Scroll/Viewport/Content/Record";
  EXPECT_TRUE(InOrder(run.out, {"DefenseRecord/Window/Placeholder/Label", (record + "1/Win \"").c_str(),
                                (record + "4/Lose \"").c_str()}))
      << Failure(run);
  const std::string shown = record + "1/Player/Nickname \"" + PlayerText::Name("<b>Mallory</b>") + "\"";
  EXPECT_NE(run.out.find(shown), std::string::npos) << Failure(run);
  EXPECT_EQ(run.out.find("Nickname \"<b>Mallory</b>\""), std::string::npos) << "the markup is shown as typed";

  // The cool-down of 300 s counts a second at a time while the picker is shown; the
  // button is usable only at its end, and the refresh brings the new rivals.
  EXPECT_TRUE(InOrder(run.out, {"button Challenge/Window/ButtonRefresh \"刷新（299秒）\" not interactable",
                                "button Challenge/Window/ButtonRefresh \"刷新（150秒）\" not interactable",
                                "button Challenge/Window/ButtonRefresh \"刷新（1秒）\" not interactable",
                                "button Challenge/Window/ButtonRefresh \"刷新\" interactable",
                                (rows + "1/RankFrame/Rank \"36\"").c_str()}))
      << Failure(run);
}

}  // namespace xarena_challenge_screen_tests
