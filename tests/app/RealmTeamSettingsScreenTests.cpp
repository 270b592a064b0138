// The Realm run's team settings drawn by the client against the scripted server's Realm
// run (data/transcripts/realm.txt, with ultras given to the first and third heroes), opened
// as a player opens it (the map menu's barracks, then its settings button): the
// screen over the live map with the first hero selected, then the third hero picked,
// whose heal ultra's policy is rewritten to the heal list's own, a percentage chosen in
// the secondary picker, and the screen closed: every party hero's strategy is sent.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace realm_team_settings_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
TEST(RealmTeamSettingsScreenTest, TheFirstStateMatchesItsGoldenAndClosingAfterAChangeSendsTheWholeParty) {
  TempFolder folder("realm-team-settings");
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  const std::string gears = "RealmGearLoad records=[";
  const size_t at = transcript.find(gears);
  ASSERT_NE(at, std::string::npos) << "the run's gear list moved";
  transcript.insert(at + gears.size(),
                    "{mInstance={mID=953 mKind=21011 mLevel=1} mEquipPawn=901}, "
                    "{mInstance={mID=954 mKind=21061 mLevel=1} mEquipPawn=903}, ");
  std::ofstream(folder / "transcript.txt") << transcript;

  const std::string pictures = folder / "screens";
  const std::string picker = "\"OptionPicker(Clone)/Window/Layout/Template(Clone)\" ";
  const ClientRun run =
      RunClient("--frames 1300 --await-network " + kLoginTap +
                    "--show-dialog 40:realm --tap 500:MapUI/MainMenu/SystemButtonLayout/AreaBarracks/ButtonBarracks "
                    "--tap 600:RealmBarracks/Window/TeamSection/ButtonSettings "
                    "--tap 720:RealmTeamSettings/Window/TeamArea/Layout/Slot2 "
                    "--tap 820:RealmTeamSettings/Window/StrategyArea/Layout/UltraPolicy/Policy1/ButtonChange "
                    "--tap 920:" +
                    picker + "--tap 1100:" + picker +
                    "--tap 1250:RealmTeamSettings/Window/ButtonClose "
                    "--random-seed 3 --battle-seed 7 --size 640x360 --screenshots '" +
                    pictures + "' --per-screen",
                ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  const std::string first = ScreenPicture(pictures, "RealmTeamSettings");
  ASSERT_FALSE(first.empty()) << "the team settings did not open: " << run.log;
  ExpectPictureMatchesGolden(first, "realm_team_settings_first_state");

  // The four party heroes' strategies, once each, as the server reports them.
  const std::string said = run.out + run.log;
  const std::string request = "left unanswered: RealmPartyStrategyUpdate";
  size_t sent = 0;
  for (size_t at = said.find(request); at != std::string::npos; at = said.find(request, at + 1)) ++sent;
  EXPECT_EQ(sent, 4u) << said;
}
#endif

}  // namespace realm_team_settings_screen_tests
