// The help manual and the instruction popup drawn by the client against the scripted
// server, reached as a player reaches them: the manual from the options screen's Manual
// after login.txt, the friends' rules from the friends window's guide button (login.txt
// and social-friends.txt).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace help_screens_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

// Runs the client over the transcripts with the taps until the settle path is shown; checks
// that every sprite is there and no screen is missing, that the screen is on top and the
// dump holds the lines, and the picture against the golden.
void ExpectShown(const std::vector<std::string>& transcripts, const std::string& taps, const std::string& settle,
                 const std::string& top, const std::vector<std::string>& lines, const std::string& golden) {
  TempFolder folder(golden + "-picture");
  const std::string picture = folder / (golden + ".png");
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--dump-screens --frames 1400 " + taps + " --screenshot '" + picture + "' --when-settled " + settle,
                ScriptedServerCommand(transcripts));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find(top), std::string::npos) << last;
  for (const std::string& line : lines) EXPECT_NE(last.find(line), std::string::npos) << line << "\n" << last;
  ExpectPictureMatchesGolden(picture, golden);
}

TEST(HelpScreensScreenTest, TheOptionsManualOpensTheBattleTabAndMatchesItsGolden) {
  ExpectShown({kTranscripts + "login.txt"},
              "--show-dialog 900:misc-options --tap 1050:Canvas/MiscOptions/Right/Plate/Manual",
              "Canvas/HelpManual/Scroll/Viewport/Layout/Entry1", "top HelpManual (UISystemHelpManual)",
              {"button Scroll/Viewport/Layout/Entry0 \"戰鬥基礎\"", "button TabBar/Tab0 \"戰鬥\""}, "help_manual");
}

TEST(HelpScreensScreenTest, TheFriendsGuideButtonOpensTheirRulesAndMatchesItsGolden) {
  ExpectShown({kTranscripts + "login.txt", kTranscripts + "social-friends.txt"},
              "--tap 850:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand "
              "--tap 900:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/FriendList "
              "--tap 1050:Canvas/FriendList/Window/AdditionFrame/ButtonGuide",
              "Canvas/Instruction/Window/Content/Scroll/Viewport/Layout/Cell1", "top Instruction (UISystemInstruction)",
              {"text Window/Header/Title \"好友\"", "Cell1/TitleBG/Title \"友情點\""}, "instruction_friends");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace help_screens_screen_tests
