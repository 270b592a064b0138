// The Explore map's boss marker drawn by the client over the live map against the
// scripted server: the sample Explore run of data/transcripts/explore.txt with the party
// saved at the boss (cell 19, 12 of zone 301, beside the boss room's centre), so that
// the run starts with the party in the boss's trigger and its marker up, locked while
// the zone's three enemy parties stand: the boss's button with its lock and the boss
// team (heroes 110, 101 and 107 of ExploreEnemyData 101, the leader first, at their
// levels and with their ultra icons). Compared with its golden once it has settled.

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "ClientRunSupport.h"

namespace explore_markers_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
// explore.txt with each (from, to) replaced; the battle's lines go. Empty when a line moved.
std::string ExploreTranscript(std::initializer_list<std::pair<std::string, std::string>> replacements) {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/explore.txt");
  for (const auto& [from, to] : replacements) {
    const size_t at = transcript.find(from);
    if (at == std::string::npos) return std::string();
    transcript.replace(at, from.size(), to);
  }
  const size_t battle = transcript.find("await BattleStart");
  if (battle == std::string::npos) return std::string();
  transcript.erase(battle);
  return transcript;
}

TEST(ExploreMarkersScreenTest, TheLockedBossMarkerOnTheLiveMapMatchesItsGolden) {
  TempFolder folder("explore-markers-picture");
  // The party saved a cell north of the boss, in its reach: the marker stands clear of the zone banner.
  const std::string transcript = ExploreTranscript({{"mMaxZoneId=301 mEntryTimes=3 mPositionX=15 mPositionY=18",
                                                     "mMaxZoneId=301 mEntryTimes=3 mPositionX=19 mPositionY=11"}});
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

// explore.txt with zone 301 cleared, two door entries and the party at the south door,
// going on with explore-doors.txt: the door's marker asks for an entry, OK sends the zone
// enter, and the server's answer moves the party into zone 303.
TEST(ExploreMarkersScreenTest, AnUnlockedDoorsConfirmationEntersTheZoneBehindIt) {
  TempFolder folder("explore-doors-run");
  const std::string transcript = ExploreTranscript(
      {{"mMaxZoneId=301 mEntryTimes=3 mPositionX=15 mPositionY=18",
        "mMaxZoneId=301 mEntryTimes=2 mPositionX=13 mPositionY=34"},
       {"mZone=301 mZoneLevel=1 mRandomSeed=5", "mZone=301 mZoneLevel=1 mFacilityUnlocked=1 mRandomSeed=5"},
       {"mKind=1 mWorth=10 mLevel=1}", "mKind=1 mState=1 mWorth=10 mLevel=1}"},
       {"mKind=2 mWorth=10 mLevel=1}", "mKind=2 mState=1 mWorth=10 mLevel=1}"},
       {"mKind=3 mWorth=10 mLevel=2}", "mKind=3 mState=1 mWorth=10 mLevel=2}"},
       {"mKind=101 mWorth=30 mLevel=3}", "mKind=101 mState=1 mWorth=30 mLevel=3}"}});
  ASSERT_FALSE(transcript.empty()) << "the explore transcript's save, zone, enemy or battle lines moved";
  std::ofstream(folder / "transcript.txt") << transcript;
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --frames 900 --size 640x360 " + kLoginTap +
          "--show-dialog 140:explore --tap '400:MapUI/ExploreMarkers/PortalTemplate(Clone)/Button' "
          "--tap '500:MapUI/PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
      ScriptedServerCommand(folder / "transcript.txt" + "' '" GAME_SOURCE_DIR "/data/transcripts/explore-doors.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  // The zone enter is sent with input held for its answer; then zone 303 (one room) is built.
  const size_t asked = run.log.find("InputBlocker Bind:ExploreZoneEnter");
  ASSERT_NE(asked, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Rooms:1", asked), std::string::npos) << "the treasure zone behind the door: " << run.log;
}
#endif

}  // namespace explore_markers_screen_tests
