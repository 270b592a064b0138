// The Realm map's party dashboard, zone banner and run information window drawn by the
// client against the scripted server's Realm run (data/transcripts/realm.txt): the run
// entered from the hub, the banner naming the first zone over the live map with the
// party's four heroes below, the map once the banner has gone, and the run information
// window opened as the main menu's level button opens it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace realm_dashboard_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
TEST(RealmDashboardScreenTest, TheDashboardZoneBannerAndRunInfoFirstStatesMatchTheirGoldens) {
  TempFolder folder("realm-dashboard-pictures");
  const std::string pictures = folder / "frames";
  const ClientRun run = RunClient(
      "--frames 601 --await-network " + kLoginTap +
          "--show-dialog 40:realm --show-dialog 520:realm-info --random-seed 3 --battle-seed 7 --size 640x360 "
          "--screenshots '" +
          pictures + "' --every 100",
      ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/realm.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("no party dashboard"), std::string::npos) << run.log;
  // The banner over the live map, held between its entrance and its exit.
  ExpectPictureMatchesGolden(pictures + "/frame-000300.png", "realm_zone_intro_first_state");
  // The live map with the party below it.
  ExpectPictureMatchesGolden(pictures + "/frame-000500.png", "realm_party_dashboard_first_state");
  ExpectPictureMatchesGolden(pictures + "/frame-000600.png", "realm_info_first_state");
}

// The run with its second hero fallen and its third worn down: the fallen hero greyed out
// under the death mask with energy 0, the tired one's energy in orange.
TEST(RealmDashboardScreenTest, AFallenHeroIsGreyedOutAndATiredOneShowsItsEnergyLow) {
  TempFolder folder("realm-dashboard-fallen");
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  const auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = transcript.find(from);
    if (at != std::string::npos) transcript.replace(at, from.size(), to);
    return at != std::string::npos;
  };
  ASSERT_TRUE(replace("mOriginalID=12 mRecruitZone=101 mRecruitZoneLevel=1 mPartyOrder=1 mFlags=1",
                      "mOriginalID=12 mRecruitZone=101 mRecruitZoneLevel=1 mPartyOrder=1 mFlags=3"))
      << "the run's second hero moved";
  ASSERT_TRUE(replace("mOriginalID=13 mRecruitZone=101 mRecruitZoneLevel=1 mPartyOrder=2 mFlags=1",
                      "mOriginalID=13 mRecruitZone=101 mRecruitZoneLevel=1 mPartyOrder=2 mFlags=1 mLostEnergy=480"))
      << "the run's third hero moved";
  std::ofstream(folder / "transcript.txt") << transcript;
  const std::string picture = folder / "fallen.png";
  const ClientRun run = RunClient("--frames 501 --await-network " + kLoginTap +
                                      "--show-dialog 40:realm --random-seed 3 --battle-seed 7 --size 640x360 "
                                      "--screenshot '" +
                                      picture + "' --at-frame 500",
                                  ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  ExpectPictureMatchesGolden(picture, "realm_party_dashboard_fallen_hero");
}
#endif

}  // namespace realm_dashboard_screen_tests
