// The Explore map's boss marker drawn by the client over the live map against the
// scripted server: the sample Explore run of data/transcripts/explore.txt with the party
// saved at the boss (cell 19, 12 of zone 301, beside the boss room's centre), so that
// the run starts with the party in the boss's trigger and its marker up, locked while
// the zone's three enemy parties stand: the boss's button with its lock and the boss
// team (heroes 110, 101 and 107 of ExploreEnemyData 101, the leader first, at their
// levels and with their ultra icons). Compared with its golden once it has settled.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace explore_markers_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
// explore.txt with the party saved at the boss; the battle's lines go.
std::string AtTheBossTranscript() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/explore.txt");
  const std::string from = "mMaxZoneId=301 mPositionX=15 mPositionY=18";
  const size_t at = transcript.find(from);
  const size_t battle = transcript.find("await BattleStart");
  if (at == std::string::npos || battle == std::string::npos) return std::string();
  transcript.replace(at, from.size(), "mMaxZoneId=301 mPositionX=19 mPositionY=12");
  transcript.erase(transcript.find("await BattleStart"));
  return transcript;
}

TEST(ExploreMarkersScreenTest, TheLockedBossMarkerOnTheLiveMapMatchesItsGolden) {
  TempFolder folder("explore-markers-picture");
  const std::string transcript = AtTheBossTranscript();
  ASSERT_FALSE(transcript.empty()) << "the explore transcript's save or battle lines moved";
  std::ofstream(folder / "transcript.txt") << transcript;
  const std::string picture = folder / "markers.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --battle-seed 7 --frames 3000 --size 640x360 " +
                                      kLoginTap + "--show-dialog 140:explore --screenshot '" + picture +
                                      "' --when-settled 'MapUI/ExploreMarkers/BossTemplate(Clone)'",
                                  ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "explore_markers_boss");
}
#endif

}  // namespace explore_markers_screen_tests
