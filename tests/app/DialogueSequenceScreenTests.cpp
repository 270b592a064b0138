// The campaign's first chapter against the scripted campaign (data/transcripts/
// campaign.txt): its opening dialogue plays over the battle before the fight, Aldric on
// the left, then Brenna answering on the right, each line typed out. The picture is the
// third line fully typed with both heroes standing over the box.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace dialogue_sequence_screen_tests {

TEST(DialogueSequenceScreenTest, TheChaptersOpeningDialogueWithTwoHeroesMatchesItsGolden) {
  TempFolder folder("dialogue-picture");
  const std::string picture = folder / "dialogue.png";
  // Taps on the box once nothing covers it (the loading screen lifts first): each
  // completes the line being typed or shows the next; the fifth completes the third line.
  std::string taps;
  for (int i = 0; i < 5; ++i) taps += "--tap-top 800:DialogueSequence/TapArea ";
  const ClientRun run = RunClient(
      "--frames 2400 --await-network --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--tap 600:Canvas/Castle/MinorSystems/LowerCanvas/Battle "
      "--tap 700:BattleEntrance2/Window/ButtonLayout/ButtonChallenge " +
          taps + "--screenshot '" + picture + "' --when-settled DialogueSequence/Box/TapNotifier",
      ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/campaign.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": BattleStart mode=0 chapter=1001 "), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "dialogue-sequence");
}

}  // namespace dialogue_sequence_screen_tests
