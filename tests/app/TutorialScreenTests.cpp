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

#include <sstream>
#include <string>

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

// The first `count` inputs of step 1, none before frame `firstFrame` (the client plays
// its inputs in frame order, so all of them carry it).
std::string GuideInputs(int count, int firstFrame = 200) {
  std::string inputs;
  const std::string frame = std::to_string(firstFrame);
  for (int i = 0; i < count; ++i) {
    inputs += i == kDragInput ? "--drag '" + frame + ":" + kIcon + ">" + kThirdSlot + "' "
                              : "--tap " + frame + ":" + kIcon + " ";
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

}  // namespace tutorial_screen_tests
