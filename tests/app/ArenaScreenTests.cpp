// The Arena screen drawn by the client against the scripted server's Arena
// (data/transcripts/arena.txt), reached as a player reaches it: the hub's adventure tab
// opens the mode selection, whose Arena button opens the screen. Its preparation's
// requests are answered in their order, and the entrance page, settled, matches its
// golden.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace arena_screen_tests {

const std::string kArena = ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/arena.txt");
const std::string kToTheArena =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonArena/Button ";

TEST(ArenaScreenTest, TheEntranceFromTheModeSelectionFirstStateMatchesItsGolden) {
  TempFolder folder("arena-entrance-picture");
  const std::string picture = folder / "entrance.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --frames 1400 --size 640x360 " + kLoginTap +
                                      kToTheArena + "--screenshot '" + picture + "' --when-settled Canvas/Arena",
                                  kArena);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemArena"), std::string::npos) << run.log;
  // The castle synchronises the season; the screen asks for the lists together, then
  // the participant record: each request in its place, none left unanswered.
  ASSERT_TRUE(InOrder(run.out, {": await ArenaSync\n", ": await ArenaTopPlayerReplicate\n",
                                ": expect ArenaDefenseLoad\n", ": expect ArenaLoad\n", ": ArenaLoadEnd ",
                                ": expect ArenaParticipantReplicate\n", ": ArenaParticipantReplicate "}));
  EXPECT_EQ(run.out.find("left unanswered: Arena"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "arena_entrance");
}

}  // namespace arena_screen_tests
