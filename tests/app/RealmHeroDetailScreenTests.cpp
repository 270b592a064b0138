// The Realm run's hero detail, gear change and gem change drawn by the client against a
// copy of the scripted Realm run (data/transcripts/realm.txt) whose run is at level 12
// and whose gear pool holds more weapons and gems: the detail opened by tapping the first
// hero of the party dashboard, the gear change opened from its gear panel's weapon, and
// the gem change opened from the gem tooltip of its board's first socket.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace realm_hero_detail_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
namespace {

// The Realm run with the run level and the extra run gear written into a copy.
std::string RunTranscript(const TempFolder& folder) {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  const auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = transcript.find(from);
    if (at != std::string::npos) transcript.replace(at, from.size(), to);
    return at != std::string::npos;
  };
  EXPECT_TRUE(
      replace("RealmSaveStateUpdate mLevel=3 mExperience=40 mPreviousZone=0 mCurrentZone=101 "
              "mCurrentZoneRequirement=3 mCurrentZoneProgress=0",
              "RealmSaveStateUpdate mLevel=12 mExperience=40 mPreviousZone=0 mCurrentZone=101 "
              "mCurrentZoneRequirement=3 mCurrentZoneProgress=0"))
      << "the run's first save state moved";
  EXPECT_TRUE(replace("{mInstance={mID=952 mKind=50111 mLevel=1}}]",
                      "{mInstance={mID=952 mKind=50111 mLevel=1}}, {mInstance={mID=953 mKind=40201 mLevel=2}}, "
                      "{mInstance={mID=954 mKind=41201 mLevel=1}}, {mInstance={mID=955 mKind=40402 mLevel=3}}, "
                      "{mInstance={mID=956 mKind=71071 mLevel=1} mEquipPawn=901 mEquipPlace=1}, "
                      "{mInstance={mID=957 mKind=71071 mLevel=2}}, {mInstance={mID=958 mKind=71001 mLevel=1}}]"))
      << "the run's gear list moved";
  const std::string path = folder / "transcript.txt";
  std::ofstream(path) << transcript;
  return path;
}

const std::string kToDetail = "--await-network " + kLoginTap +
                              "--show-dialog 40:realm --random-seed 3 --battle-seed 7 --size 640x360 "
                              "--tap 500:MapUI/PartyDashboard/Layout/Slot0/Thumbnail ";

}  // namespace

TEST(RealmHeroDetailScreenTest, TheHeroDetailAndItsGearChangeFirstStatesMatchTheirGoldens) {
  TempFolder folder("realm-hero-detail");
  const std::string pictures = folder / "frames";
  const ClientRun run =
      RunClient("--frames 601 " + kToDetail +
                    "'--tap' '570:MapUI/RealmPawn/SubSection/Gear/Scroll/Viewport/Layout/Template(Clone)/ButtonChange' "
                    "--screenshots '" +
                    pictures + "' --every 10",
                ScriptedServerCommand(RunTranscript(folder)));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_NE(run.log.find("opening UISystemRealmPawn (901, 0, 0)"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("opening UISystemRealmChangeGear (901, 1, 0)"), std::string::npos) << run.log;
  // The detail over the map, its entrance played out.
  ExpectPictureMatchesGolden(pictures + "/frame-000560.png", "realm_pawn_first_state");
  ExpectPictureMatchesGolden(pictures + "/frame-000600.png", "realm_change_gear_first_state");
}

TEST(RealmHeroDetailScreenTest, TheGemChangeFromTheGemTooltipMatchesItsGolden) {
  TempFolder folder("realm-hero-detail-gem");
  const std::string picture = folder / "gem.png";
  const ClientRun run =
      RunClient("--frames 641 " + kToDetail +
                    "--tap 540:MapUI/RealmPawn/SubSection/Tab/Tab2 "
                    "--tap 570:MapUI/RealmPawn/SubSection/Constellation/Backdrop/Root/Sockets/Socket1 "
                    "--tap 600:TooltipsCanvas/Tooltips/Gem/ButtonChange --screenshot '" +
                    picture + "' --at-frame 640",
                ScriptedServerCommand(RunTranscript(folder)));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("opening UISystemRealmChangeGem (901, 1, 0)"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "realm_change_gem_first_state");
}
#endif

}  // namespace realm_hero_detail_screen_tests
