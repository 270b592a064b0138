// The Maze map's camp drawn by the client over the live map against the scripted server:
// the sample Maze run of data/transcripts/maze.txt with its zone cleared (its facility
// unlocked, its record naming the tutor of skill kind 30011, the group's enemy beaten), so
// that the zone is built with its camp, then data/transcripts/maze-facility.txt. A tap on
// the camp's edge pointer walks the party in: its marker shows; the marker's first tap
// opens its options (rest, level up looking unusable for the run's 240 currency, reset:
// the Maze's camp offers no tutor). Each state is compared with its golden once it has settled.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace maze_markers_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
// maze.txt with its zone cleared and its enemy beaten; the battle's lines go.
std::string ClearedZoneTranscript() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/maze.txt");
  const auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = transcript.find(from);
    if (at != std::string::npos) transcript.replace(at, from.size(), to);
    return at != std::string::npos;
  };
  bool found = replace("MazeZoneUpdate mPlayer=4711 mZone=102 mZoneLevel=8 mRandomSeed=5",
                       "MazeZoneUpdate mPlayer=4711 mZone=102 mZoneLevel=8 mFacilityUnlocked=1 "
                       "mTutorSkillKind=30011 mRandomSeed=5");
  found = replace("mID=1 mZone=102 mType=0 mKind=1001 mWorth=10",
                  "mID=1 mZone=102 mType=0 mKind=1001 mState=1 mWorth=10") &&
          found;
  const size_t battle = transcript.find("await BattleStart");
  if (battle == std::string::npos) return std::string();
  transcript.erase(battle);
  return found ? transcript : std::string();
}

struct Shot {
  const char* name;
  const char* taps;     // after the pointer's
  const char* settled;  // the object whose settling the picture waits for
};

class MazeMarkersScreenTest : public ::testing::TestWithParam<Shot> {};

TEST_P(MazeMarkersScreenTest, TheCampOnTheLiveMapMatchesItsGolden) {
  const Shot& shot = GetParam();
  TempFolder folder("maze-markers-picture");
  const std::string transcript = ClearedZoneTranscript();
  ASSERT_FALSE(transcript.empty()) << "the maze transcript's zone, enemy or battle lines moved";
  std::ofstream(folder / "transcript.txt") << transcript;
  const std::string picture = folder / "markers.png";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --frames 4000 --size 640x360 " + kLoginTap +
          "--show-dialog 140:maze --tap '600:MapUI/MazeMarkers/Pointer/FacilityTemplate(Clone)' " + shot.taps +
          " --screenshot '" + picture + "' --when-settled '" + shot.settled + "'",
      ScriptedServerCommand(folder / "transcript.txt" + "' '" GAME_SOURCE_DIR "/data/transcripts/maze-facility.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, shot.name);
}

INSTANTIATE_TEST_SUITE_P(States, MazeMarkersScreenTest,
                         ::testing::Values(Shot{"maze_markers_camp", "", "MapUI/MazeMarkers/FacilityTemplate(Clone)"},
                                           Shot{"maze_markers_camp_options",
                                                "--tap '700:MapUI/MazeMarkers/FacilityTemplate(Clone)/Button'",
                                                "MapUI/MazeMarkers/FacilityTemplate(Clone)/Options"}),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });
#endif

}  // namespace maze_markers_screen_tests
