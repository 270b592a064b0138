// An Xarena match played by the client against the scripted server (data/transcripts/
// xarena.txt, then xarena-match.txt or xarena-refused.txt), reached as a player reaches
// it: the adventure tab's mode selection opens the Xarena, whose entrance Challenge shows
// the rivals; row 1's Challenge opens the attack setting against Saoirse, an edit of the
// first attack team is sent at once, and "ButtonAttack" reserves her, counts five seconds
// and starts the match. The client fights its three rounds, reports the series, shows the
// multi-team result and, on its Return, goes back to the castle, which reopens the Xarena.
// A refused reservation ends the attempt. The scripted server fails the run on a request
// with other fields than the transcript's (86 for team 204 with hero 11 taken out, 3473,
// 3487 and 3476 for Saoirse at rank 40, 3477 with three rounds won, lost, won).

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace xarena_match_screen_tests {

const std::string kXarena = GAME_SOURCE_DIR "/data/transcripts/xarena.txt";
const std::string kMatch =
    ScriptedServerCommand(std::vector<std::string>{kXarena, GAME_SOURCE_DIR "/data/transcripts/xarena-match.txt"});
const std::string kRefused =
    ScriptedServerCommand(std::vector<std::string>{kXarena, GAME_SOURCE_DIR "/data/transcripts/xarena-refused.txt"});
// The Xarena's ladder has come and gone by frame 1300 (xarena.txt's closing pings).
const std::string kToTheAttackSetting =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXarena/Button "
    "--tap 1300:Canvas/Xarena/Entrance/ButtonChallenge "
    "--tap 1400:Canvas/Xarena/Challenge/Window/Content/Scroll/Viewport/Content/Rival1/ButtonChallenge ";
// Hero 11 out of the first attack team, then the attack.
const std::string kEditAndAttack =
    "--tap 1500:Canvas/Xarena/AttackSetting/SelfTeamSection/Layout/Slot1/Collider "
    "--tap 1560:Canvas/Xarena/AttackSetting/ButtonAttack ";
const std::string kQuitTheResult = "--tap 5600:BattleResultMultiTeam/Window/Main/ButtonQuit ";

// The frame in which each number of the wait overlay's label first shows.
std::map<int, int> WaitLabelFrames(const std::string& out) {
  static const std::regex label(R"(text AttackSetting/WaitBattleStart/Title/Label ".*?(\d+)\")");
  std::map<int, int> frames;
  for (const auto& [frame, dump] : Dumps(out)) {
    std::smatch match;
    if (std::regex_search(dump, match, label)) frames.try_emplace(std::stoi(match[1].str()), frame);
  }
  return frames;
}

// The picture of the run once the object at settledPath has settled, against the golden;
// every sprite, texture and font must be there.
void ExpectSettledPictureMatches(const std::string& arguments, const std::string& settledPath,
                                 const std::string& golden) {
  TempFolder folder(golden);
  const std::string picture = folder / "picture.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + arguments +
                                      "--screenshot '" + picture + "' --when-settled " + settledPath,
                                  kMatch);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, golden);
}

TEST(XarenaMatchScreenTest, TheAttackSettingFirstStateMatchesItsGolden) {
  ExpectSettledPictureMatches("--frames 1700 " + kLoginTap + kToTheAttackSetting, "Canvas/Xarena/AttackSetting",
                              "xarena_attack_setting");
}

// The result is taken once its victory banner has dropped and settled.
TEST(XarenaMatchScreenTest, TheMatchResultMatchesItsGolden) {
  ExpectSettledPictureMatches("--frames 7500 " + kLoginTap + kToTheAttackSetting + kEditAndAttack,
                              "BattleResultMultiTeam/Window/Victory/Header", "xarena_match_result");
}

TEST(XarenaMatchScreenTest, ThreeRoundsFoughtReportedShownAndBackToTheXarena) {
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --frames 7200 --size 640x360 "
      "--dump-screens " +
          kLoginTap + kToTheAttackSetting + kEditAndAttack + kQuitTheResult,
      kMatch);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::string everything = run.out + run.log;
  EXPECT_NE(everything.find("the transcript is done"), std::string::npos) << Failure(run);
  // The frames the client sent, in order (the server holds each to its fields).
  EXPECT_TRUE(InOrder(
      everything,
      {": await XarenaGetRivals", ": await XarenaGetParticipantTeams player=6240", ": await TeamUpdatePawn team=204",
       ": await XarenaBattleReserve player=6240 rank=40", ": await XarenaBattleStart player=6240 rank=40",
       ": await XarenaBattleEnd rounds=3 result1=1 result2=2 result3=1", ": await XarenaTopParticipantLoad"}))
      << Failure(run);

  // The overlay counts 1 to 5 a second (60 frames) apart; the start goes after the fifth.
  const std::map<int, int> waits = WaitLabelFrames(run.out);
  ASSERT_EQ(waits.size(), 5u) << run.out.substr(0, 2000);
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(waits.at(n) - waits.at(n - 1), 60) << n;

  // Each round loads the battle scene and then the Xarena mode's, whose round begins.
  EXPECT_TRUE(
      InOrder(run.log, {"Xarena round 1: loading the scenes Battle and BattleModeXarena",
                        "BattleModeXarena: round 1 of the series begins",
                        "Xarena round 2: loading the scenes Battle and BattleModeXarena",
                        "BattleModeXarena: round 2 of the series begins",
                        "Xarena round 3: loading the scenes Battle and BattleModeXarena",
                        "BattleModeXarena: round 3 of the series begins", "HandleXarenaBattleEnd, reuslt 1, rank 40",
                        "castle session: from Battle to Xarena", "opening UISystemXarena"}))
      << Failure(run);

  // The result names both sides and each round's outcome: won, lost, won, 2 : 1.
  std::string result;
  for (const auto& [frame, dump] : Dumps(run.out))
    if (dump.find("top BattleResultMultiTeam") != std::string::npos) result = dump;
  ASSERT_FALSE(result.empty()) << "the result never showed";
  for (const char* line : {"Round_1/MyName \"Ann\"", "Round_1/TargetName \"Saoirse\"", "Round_1/MyVictory",
                           "Round_1/TargetDefeat", "Round_2/MyDefeat", "Round_2/TargetVictory", "Round_3/MyVictory",
                           "Round_3/TargetDefeat", "Total/Label \"比分 2 : 1\""})
    EXPECT_NE(result.find(line), std::string::npos) << line << "\n" << result;

  // Back at the castle the Xarena is the top screen again.
  const std::map<int, std::string> dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  EXPECT_NE(dumps.rbegin()->second.find("top Xarena (UISystemXarena)"), std::string::npos) << dumps.rbegin()->second;
}

TEST(XarenaMatchScreenTest, ARefusedReservationSendsNothingMoreAndThePlayerCanLeave) {
  const ClientRun run = RunClient("--await-network --random-seed 3 --frames 2600 --size 640x360 --dump-screens " +
                                      kLoginTap + kToTheAttackSetting +
                                      "--tap 1500:Canvas/Xarena/AttackSetting/ButtonAttack "
                                      "--tap '1600:PopupBox(Clone)/Window/ButtonLayout/ButtonOK' "
                                      "--tap 1700:Canvas/Xarena/AttackSetting/ButtonReturn",
                                  kRefused);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::string everything = run.out + run.log;
  EXPECT_NE(everything.find("the transcript is done"), std::string::npos) << Failure(run);
  EXPECT_TRUE(InOrder(everything, {": await XarenaBattleReserve player=6240 rank=40", ": XarenaBattleReserve error=27",
                                   ": pings count=10"}))
      << Failure(run);
  EXPECT_EQ(everything.find("left unanswered: XarenaBattleStart"), std::string::npos) << "no start after a refusal";
  EXPECT_EQ(run.log.find("Xarena round"), std::string::npos) << "no battle";
  // The refusal's text, then the rivals again with the attack setting gone.
  std::string popup;
  for (const auto& [frame, dump] : Dumps(run.out))
    if (dump.find("top PopupBox") != std::string::npos) popup = dump;
  EXPECT_NE(popup.find("(2)\""), std::string::npos) << popup;
  const std::map<int, std::string> dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  const std::string& last = dumps.rbegin()->second;
  EXPECT_EQ(last.find("AttackSetting/ButtonAttack"), std::string::npos) << last;
  EXPECT_NE(last.find("Challenge/Window/Content/Scroll/Viewport/Content/Rival1/ButtonChallenge"), std::string::npos)
      << last;
}

}  // namespace xarena_match_screen_tests
