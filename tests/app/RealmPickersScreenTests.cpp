// The Realm run's inventory, loot choice, talent choice and talent viewer drawn by the
// client against the scripted server over the sample run (data/transcripts/realm.txt),
// each reached as a player reaches it, its first state against its golden.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace realm_pickers_screen_tests {

// The sample run with more loose gear and gems (one found and not yet taken) and three
// season talents, written into the folder; the command that plays it.
std::string RunWithFinds(const TempFolder& folder, const std::string& extraLines = "") {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  const std::string gear = "RealmGearLoad records=[";
  const size_t at = transcript.find(gear);
  EXPECT_NE(at, std::string::npos) << "the sample run loads its gear";
  if (at != std::string::npos)
    transcript.insert(
        at + gear.size(),
        "{mInstance={mID=953 mKind=40201 mQuality=1 mLevel=2}}, {mInstance={mID=954 mKind=41101 mLevel=1}}, "
        "{mInstance={mID=955 mKind=70101 mLevel=1}}, {mInstance={mID=956 mKind=70201 mLevel=2}}, "
        "{mInstance={mID=957 mKind=40301 mLevel=1} mObtainStatus=1}, ");
  const std::string zones = "RealmZoneInstanceLoad";
  const size_t before = transcript.find(zones);
  if (before != std::string::npos)
    transcript.insert(before,
                      "RealmTalentLoad records=[{mKind=101 mLevel=2}, {mKind=201 mLevel=1}, {mKind=202 mLevel=3}, "
                      "{mKind=401 mLevel=1}]\n");
  transcript += extraLines;
  std::ofstream(folder / "transcript.txt") << transcript;
  return ScriptedServerCommand(folder / "transcript.txt");
}

#ifdef GAME_DEVELOPER_BUILD
// The way into the run the developer dialog takes from the hub.
const std::string kIntoTheRun =
    "--await-network --random-seed 3 --battle-seed 7 " + kLoginTap + "--show-dialog 40:realm ";

TEST(RealmPickersScreenTest, TheLootChoiceAtTheFirstChestMatchesItsGolden) {
  ExpectScreenMatches(kIntoTheRun + "--frames 2300 --show-dialog 700:realm-auto", "RealmObtainablePicker",
                      "realm_obtainable_picker_first_state",
                      ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/realm.txt"));
}

TEST(RealmPickersScreenTest, TheInventoryFromTheMainMenuMatchesItsGolden) {
  TempFolder folder("realm-inventory-transcript");
  ExpectScreenMatches(
      kIntoTheRun + "--frames 1100 --tap 800:MapUI/MainMenu/SystemButtonLayout/AreaInventory/ButtonInventory",
      "RealmInventory", "realm_inventory_first_state", RunWithFinds(folder));
}

// The picture's centred window alone (at 640x360): the map behind it is not held.
void ExpectWindowMatchesGolden(const std::string& picture, const std::string& golden) {
  ExpectCentredWindowMatchesGolden(picture, golden, 400, 216);
}

// The run ends after the first chest with three talents drawn: the talent choice comes
// before the map is left. The end reaches the client a little earlier or later (the
// choice's request awaits no answer) and the party walks on under it for a few frames
// more or less, so the picture waits for the choice to settle and only its window is
// held to the golden.
TEST(RealmPickersScreenTest, TheTalentChoiceAtTheRunsEndMatchesItsGolden) {
  TempFolder folder("realm-talent-picker-transcript");
  const std::string server = RunWithFinds(folder,
                                          "RealmTalentUnlock records=[{mKind=102 mLevel=1}, {mKind=203 mLevel=2}, "
                                          "{mKind=304 mLevel=1}]\nRealmGameOver\n");
  const std::string picture = folder / "talents.png";
  const ClientRun run = RunClient(kIntoTheRun +
                                      "--frames 3001 --size 640x360 --show-dialog 700:realm-auto "
                                      "--tap 2500:RealmObtainablePicker/Window/Layout/Choice0 "
                                      "--tap 2510:RealmObtainablePicker/Window/ButtonLayout/ButtonOK --screenshot '" +
                                      picture + "' --when-settled RealmTalentPicker/Window --dump-screens",
                                  server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  const auto dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  EXPECT_NE(dumps.rbegin()->second.find("top RealmTalentPicker"), std::string::npos) << dumps.rbegin()->second;
  ExpectWindowMatchesGolden(picture, "realm_talent_picker_first_state");
}
#endif

#ifdef GAME_DEVELOPER_BUILD
// The entrance's talent button, the entrance opened by its developer dialog.
TEST(RealmPickersScreenTest, TheTalentViewerFromTheEntranceMatchesItsGolden) {
  TempFolder folder("realm-talent-viewer-transcript");
  ExpectScreenMatches("--await-network --random-seed 3 --frames 1500 " + kLoginTap +
                          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
                          "--show-dialog 1000:realm-entrance "
                          "--tap 1200:Canvas/RealmEntrance/ButtonTalent",
                      "RealmTalentViewer", "realm_talent_viewer_first_state", RunWithFinds(folder));
}
#endif

}  // namespace realm_pickers_screen_tests
