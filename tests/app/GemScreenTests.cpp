// The gem board panel drawn by the client against the scripted server: the login's
// transcript with a Fire heart gem in the first hero's core socket and a Fire gem in
// socket 1, the panel opened by the developer dialog, its first state against its golden.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace gem_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
// The login's transcript with the two gems added to the inventory and hero 11's loadout.
std::string GemTranscript() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt");
  const auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = transcript.find(from);
    if (at != std::string::npos) transcript.replace(at, from.size(), to);
    return at != std::string::npos;
  };
  const bool gear = replace("GearLoad records=[",
                            "GearLoad records=[{mID=81 mKind=71001 mQuality=2 mLevel=5}, "
                            "{mID=82 mKind=71071 mLevel=3}, ");
  const bool loadout = replace("{mID=1 mPawnID=11 mGears=[21, 22]}",
                               "{mID=1 mPawnID=11 mGears=[21, 22, 81, 82] mGearPlaces=[0, 0, 0, 1]}");
  return gear && loadout ? transcript : std::string();
}

TEST(GemScreenTest, GemBoardFirstStateMatchesItsGolden) {
  TempFolder folder("gem-board-picture");
  const std::string transcript = GemTranscript();
  ASSERT_FALSE(transcript.empty()) << "the login transcript's gear and loadout lines moved";
  {
    std::ofstream out(folder / "transcript.txt");
    out << transcript;
  }
  const std::string picture = folder / "board.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --frames 1101 --size 640x360 " + kLoginTap +
                                      "--show-dialog 900:gem-board --screenshot '" + picture + "' --at-frame 1100",
                                  ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "gem_board_first_state");
}
#endif

}  // namespace gem_screen_tests
