// Explore's map viewer and barracks drawn by the client against the scripted server:
// the account's login (data/transcripts/maze.txt up to its Maze entrance), then
// explore-party.txt: heroes of five and six stars, one hurt and one fallen in the Explore
// run. Developer builds open the screens from their dialogs.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace explore_party_screen_tests {

const std::string kStart = "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap;

// The login with the Explore heroes after it.
std::string HeroesServer(const TempFolder& folder) {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/maze.txt");
  const size_t at = transcript.find("\n# The entrance:");
  if (at == std::string::npos) return {};
  transcript.resize(at + 1);
  transcript += golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/explore-party.txt");
  std::ofstream(folder / "transcript.txt") << transcript;
  return ScriptedServerCommand(folder / "transcript.txt");
}

#ifdef GAME_DEVELOPER_BUILD
TEST(ExplorePartyScreenTest, TheBarracksFirstStateMatchesItsGolden) {
  TempFolder folder("explore-barracks-picture");
  const std::string picture = folder / "barracks.png";
  const std::string server = HeroesServer(folder);
  ASSERT_FALSE(server.empty()) << "maze.txt's login moved";
  const ClientRun run = RunClient("--frames 700 --dump-screens " + kStart +
                                      "--show-dialog 300:explore-barracks --screenshot '" + picture +
                                      "' --when-settled ExploreBarracks/Window",
                                  server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemExploreBarracks"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "explore_barracks_first_state");
}
#endif

}  // namespace explore_party_screen_tests
