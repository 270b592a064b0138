// The Realm map's markers drawn by the client over the live map against the scripted
// server: the sample run of data/transcripts/realm.txt with its first zone already
// cleared (every encounter beaten, the camp open), entered from the hub by the developer
// option. The party stands on its saved cell: the camp is on screen, so its pointer is
// hidden; the pointers of the two portals sit on the screen's border towards them. The
// first state is compared with its golden.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace realm_markers_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
// The sample run with zone 101 cleared: its camp open (with a tutor offering lessons),
// the three groups and the boss beaten, the zone's progress met. The map's battle lines
// go: nothing is fought.
std::string ClearedZoneTranscript() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  const auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = transcript.find(from);
    if (at != std::string::npos) transcript.replace(at, from.size(), to);
    return at != std::string::npos;
  };
  bool found =
      replace("{mZone=101 mZoneLevel=1}", "{mZone=101 mZoneLevel=1 mFacilityUnlocked=1 mTutorSkillKind=30011}");
  found = replace("mCurrentZoneProgress=0", "mCurrentZoneProgress=3") && found;
  // Every encounter of the zone's load beaten: its state goes before its worth.
  const size_t encounters = transcript.find("RealmEncounterInstanceLoad records=");
  if (encounters == std::string::npos) return std::string();
  for (size_t at = transcript.find(" mWorth=", encounters);
       at != std::string::npos && at < transcript.find('\n', encounters); at = transcript.find(" mWorth=", at + 17))
    transcript.insert(at, " mState=1");
  const size_t battle = transcript.find("await RealmBattleStart");
  if (battle == std::string::npos) return std::string();
  transcript.erase(battle);
  return found ? transcript : std::string();
}

TEST(RealmMarkersScreenTest, TheClearedZonesPointersOnTheLiveMapMatchTheirGolden) {
  TempFolder folder("realm-markers-picture");
  const std::string transcript = ClearedZoneTranscript();
  ASSERT_FALSE(transcript.empty()) << "the realm transcript's zone, save or encounter lines moved";
  std::ofstream(folder / "transcript.txt") << transcript;
  const std::string picture = folder / "markers.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --frames 1001 --size 640x360 " + kLoginTap +
                    "--show-dialog 40:realm --screenshot '" + picture + "' --at-frame 1000",
                ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "realm_markers_first_state");
}
#endif

}  // namespace realm_markers_screen_tests
