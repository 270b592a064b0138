// The first tutorial step played by the client against the scripted server's tutorial
// transcript (data/transcripts/tutorial.txt): a new account saved at step 1, sub-step 2,
// as the intro leaves it, is led from the castle hub through four campaign battles, the
// team entry's slots, the barracks and a hero's page, and every sub-step it ends is saved
// in order. The guide's window is drawn over the hub and over a paused battle against
// its goldens.
//
// Every input of the runs goes through the guide's highlight icon: the icon sits on the
// control the sub-step lifts and takes no touch itself, so a tap at its path waits until
// the sub-step's window is up and lands on the lifted control beneath it, as a player's
// tap on the pointed control does. A tap at the control's own path could come before its
// sub-step has begun, when no end button is on it yet.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace tutorial_screen_tests {

const std::string kTutorial = GAME_SOURCE_DIR "/data/transcripts/tutorial.txt";
const std::string kIcon = "GuideCanvas/GuideWindow/Content/HighlightIcon";
// The team entry's third slot, where sub-step 9 drags the hero of the first.
const std::string kThirdSlot = "Canvas/BattleEntrance2/Window/PlayerTeam/TeamLayout/Layout/TeamMember3";
// The inputs of step 1 in order, one for each of its sub-steps 3 to 24; the seventh is
// sub-step 9's drag.
constexpr int kStepOneInputs = 22;
constexpr int kDragInput = 6;
// The four battles of step 1 (chapters 1001 to 1004) each open and end with the chapter's
// dialogue, which the player skips: after the input that starts the battle (sub-steps 4,
// 10, 12, 23) and after the one that leads to its end (5, 11, 13, 24).
constexpr std::array kDialogueSkipAfter = {1, 2, 7, 8, 9, 10, 20, 21};
const std::string kDialogueSkip = "DialogueSequence/ButtonSkip";

// The first `count` inputs of step 1, none before frame `firstFrame` (the client plays
// its inputs in frame order, so all of them carry it).
std::string GuideInputs(int count, int firstFrame = 200) {
  std::string inputs;
  const std::string frame = std::to_string(firstFrame);
  for (int i = 0; i < count; ++i) {
    inputs += i == kDragInput ? "--drag '" + frame + ":" + kIcon + ">" + kThirdSlot + "' "
                              : "--tap " + frame + ":" + kIcon + " ";
    if (std::find(kDialogueSkipAfter.begin(), kDialogueSkipAfter.end(), i) != kDialogueSkipAfter.end())
      inputs += "--tap " + frame + ":" + kDialogueSkip + " ";
  }
  return inputs;
}

ClientRun RunTutorial(const std::string& options) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + options,
                   ScriptedServerCommand(kTutorial));
}

// The client's requests the transcript awaits, as the server's report shows them played,
// in order (the saves among the battle starts and ends), and every save no line awaited.
std::string AwaitedRequests(const std::string& out) {
  std::istringstream lines(out);
  std::string line, requests;
  while (std::getline(lines, line)) {
    const size_t await = line.find(": await ");
    if (line.rfind("scripted_server: line ", 0) == 0 && await != std::string::npos)
      requests += line.substr(await + 8) + "\n";
    else if (line.find("left unanswered: PlayerUpdateGuideStep") != std::string::npos)
      requests += "PlayerUpdateGuideStep, awaited by no line\n";
  }
  return requests;
}

// The whole of step 1 from the hub to the manual ultimate switch of the fourth battle:
// each sub-step saved once, in order, the wear's gear update before its save, and
// nothing saved once step 1 is done, step 2 waiting for its chapter. The first tap waits
// until the guide over the hub has settled: the Battle control lifted above the dimmed
// hub, the tip beside it, the pointer on it.
TEST(TutorialScreenTest, ANewAccountIsLedThroughTheFirstStepAndEachSubStepIsSavedInOrder) {
  TempFolder folder("tutorial-hub-picture");
  const std::string picture = folder / "hub.png";
  const ClientRun run = RunTutorial("--frames 10000 " + GuideInputs(kStepOneInputs, 400) + "--screenshot '" + picture +
                                    "' --when-settled " + kIcon);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("the transcript is done"), std::string::npos) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/app/goldens/tutorial-saves.txt", AwaitedRequests(run.out));
  ExpectPictureMatchesGolden(picture, "tutorial-hub");
}

// Sub-step 5: the first battle paused on a charged ultimate, the hero's party tag lifted
// above the dimmed battle with the tip and the pointer on its ultimate trigger. The taps
// of sub-steps 3 and 4 come as their windows show, so the first window to settle is this
// one.
TEST(TutorialScreenTest, TheGuideOverTheFirstBattleLiftsThePartyTagOfTheChargedUltimate) {
  TempFolder folder("tutorial-battle-picture");
  const std::string picture = folder / "battle.png";
  const ClientRun run =
      RunTutorial("--frames 4000 " + GuideInputs(2) + "--screenshot '" + picture + "' --when-settled " + kIcon);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(
      run.out, {": await PlayerUpdateGuideStep guideStep=1 subGuideStep=3\n", ": await BattleStart mode=0 team=0\n"}))
      << Failure(run);
  EXPECT_EQ(run.out.find("subGuideStep=5\n"), std::string::npos) << "the ultimate waits for its tap";
  // The units of the paused stage behind the guide stand a few pixels apart between the
  // optimised and the sanitizer builds (about 3,000 pixels of their outlines); the guide's
  // dimming, lifted tag, tip and pointer, which this picture holds, differ far more when
  // they are wrong.
  ExpectPictureMatchesGolden(picture, "tutorial-battle", {.channel = 8, .pixels = 6000});
}

// --tap-top waits until nothing covers its object. Once the guide's window is up over the
// hub (its tip's end mark shown), the hub's Battle is tapped as soon as the guide has
// lifted it above the dimming, and sub-step 3 is saved; the tray's Summon, under the
// dimming, is never tapped.
TEST(TutorialScreenTest, ATapOnTopWaitsForTheLiftedControlAndNeverReachesADimmedOne) {
  struct Case {
    std::string path;
    bool tapped;
  };
  for (const Case& c : {Case{"Canvas/Castle/MinorSystems/LowerCanvas/Battle", true},
                        Case{"Canvas/SystemTray/ButtonLayout/ButtonSummon", false}}) {
    const ClientRun run = RunTutorial(
        "--frames 1200 --log-level info --tap 200:GuideCanvas/GuideWindow/Content/TipsContainer/EndIcon --tap-top "
        "200:" +
        c.path + " ");
    ASSERT_EQ(run.exitCode, 0) << Failure(run);
    EXPECT_NE(run.log.find("client: tap " + c.path + " waits until it is shown and uncovered"), std::string::npos)
        << run.log;
    EXPECT_EQ(run.log.find("client: tap " + c.path + " in frame") != std::string::npos, c.tapped) << run.log;
    EXPECT_EQ(run.out.find(": await PlayerUpdateGuideStep guideStep=1 subGuideStep=3\n") != std::string::npos, c.tapped)
        << Failure(run);
  }
}

// ---- The whole sequence -----------------------------------------------------------------

// The parts of the later steps, played after data/transcripts/tutorial.txt in step order.
// Each part pushes what its step needs (the campaign past the step's chapter, the
// feature's records), awaits the step's saves and requests, and carries the player's
// inputs of the step as "#> " lines, which the transcript skips as comments.
const std::vector<std::string> kLaterSteps = {"02", "05", "06", "07", "09", "20", "25",
                                              "30", "32", "35", "40", "41", "42"};

std::string StepPart(const std::string& step) {
  return GAME_SOURCE_DIR "/data/transcripts/tutorial-steps-" + step + ".txt";
}

// The part's "#> --tap PATH" and "#> --drag 'FROM>TO'" lines as client options, each
// played in frame 200 or later, in order, once its object takes taps.
std::string PartInputs(const std::string& part) {
  std::istringstream lines(golden::ReadFile(part));
  std::string line, inputs;
  while (std::getline(lines, line)) {
    if (line.rfind("#> ", 0) != 0) continue;
    const std::string input = line.substr(3);
    const size_t space = input.find(' ');
    if (space == std::string::npos) continue;
    std::string target = input.substr(space + 1);
    if (target.size() >= 2 && target.front() == '\'' && target.back() == '\'')
      target = target.substr(1, target.size() - 2);
    inputs += input.substr(0, space) + " '200:" + target + "' ";
  }
  return inputs;
}

// A new account led through the whole tutorial: step 1 from the hub, then each later step
// as its part pushes the campaign past the step's chapter, down to the end of the sequence,
// saved once as (99, 0). Every save and feature request is awaited in order, none is left
// unawaited, and the account's progress never goes back.
TEST(TutorialScreenTest, ANewAccountIsLedThroughEveryStepToTheEndOfTheTutorial) {
  std::vector<std::string> transcripts = {kTutorial};
  std::string inputs = GuideInputs(kStepOneInputs);
  for (const std::string& step : kLaterSteps) {
    const std::string part = StepPart(step);
    ASSERT_TRUE(std::filesystem::exists(part)) << part;
    transcripts.push_back(part);
    inputs += PartInputs(part);
  }
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--frames 60000 " + inputs,
      ScriptedServerCommand(transcripts));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("the transcript is done"), std::string::npos) << Failure(run);
  const std::string requests = AwaitedRequests(run.out);
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/app/goldens/tutorial-sequence-saves.txt", requests);
  EXPECT_EQ(requests.find("awaited by no line"), std::string::npos) << requests;
  // The end of the sequence is saved once, and last.
  const std::string end = "PlayerUpdateGuideStep guideStep=99 subGuideStep=0\n";
  EXPECT_EQ(requests.find(end), requests.size() - end.size()) << requests;
  EXPECT_EQ(requests.find(end), requests.rfind(end)) << requests;
  // The saved step only goes up.
  std::istringstream saves(requests);
  std::string save;
  int last = 0;
  while (std::getline(saves, save)) {
    const size_t at = save.find("guideStep=");
    if (at == std::string::npos) continue;
    const int step = std::stoi(save.substr(at + 10));
    EXPECT_GE(step, last) << save;
    last = step;
  }
}

}  // namespace tutorial_screen_tests
