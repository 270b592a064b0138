// The gear screens' first states drawn by the real client against the scripted server,
// reached as a player reaches them: the barracks from the tray, the first hero's detail,
// its weapon slot (the gear viewer), a listed sword equipped by the viewer's alter button,
// then its upgrade button (gear reinforce) over two unworn swords to feed; and change gear
// from the weapon cell's window. Each against its golden at 640x360.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Texture2D.h"
#include "support/Golden.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

namespace gear_screen_goldens {

struct GearRun {
  int exitCode = -1;
  std::string log;
};

// The scripted login of data/transcripts/login.txt with extra lines before its finish,
// the client tapping through to the screen, which is photographed on its first frame.
GearRun RunTo(const std::string& extraLines, const std::string& taps, const TempFolder& folder) {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt");
  const size_t finish = transcript.find("PlayerLoginFinish");
  if (finish == std::string::npos) return {};
  transcript.insert(finish, extraLines);
  std::ofstream(folder / "transcript.txt") << transcript;
  const std::string command = std::string("'") + SCRIPTED_SERVER_PATH + "' '" + (folder / "transcript.txt") +
                              "' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' -- '" + CLIENT_PATH +
                              "' --data '" GAME_SOURCE_DIR "/data' --persistent '" + (folder / "prefs") +
                              "' --headless --frames 1900 --await-network --random-seed 3 "
                              "--tap 30:Canvas/LoginBase/OverlayCanvas/Tap " +
                              taps + " --size 640x360 --screenshots '" + (folder / "screens") + "' --per-screen 2>'" +
                              (folder / "stderr.txt") + "' >/dev/null";
  GearRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.log = golden::ReadFile(folder / "stderr.txt");
  return run;
}

// The developer scene of the hero panels (a sample hero and its loadout), the client alone.
GearRun RunScene(const std::string& scene, const std::string& taps, const TempFolder& folder) {
  const std::string command = std::string("'") + CLIENT_PATH + "' --data '" GAME_SOURCE_DIR "/data' --persistent '" +
                              (folder / "prefs") + "' --headless --frames 120 --scene " + scene + " " + taps +
                              " --size 640x360 --screenshots '" + (folder / "screens") + "' --per-screen 2>'" +
                              (folder / "stderr.txt") + "' >/dev/null";
  GearRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.log = golden::ReadFile(folder / "stderr.txt");
  return run;
}

void ExpectPictureMatches(const GearRun& run, const TempFolder& folder, const std::string& screen,
                          const std::string& golden) {
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  std::string picture;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "screens"))
    if (entry.path().filename().string().ends_with("-" + screen + ".png")) picture = entry.path().string();
  ASSERT_FALSE(picture.empty()) << "the screen did not open: " << run.log;
  std::shared_ptr<Texture2D> frame = Texture2D::FromPng(screen, golden::ReadFile(picture));
  ASSERT_NE(frame, nullptr) << run.log;
  EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + golden + ".png", frame->width(),
                                         frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                         {.channel = 8, .pixels = 300}));
}

const std::string kToViewer =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
    "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
    "--tap 1250:Canvas/Pawn/Content/Attributes/GearPanel/GearWeapon ";

TEST(GearScreenTest, ReinforceFirstStateMatchesItsGolden) {
  TempFolder folder("gear-reinforce-picture");
  const GearRun run = RunTo("GearAdd mID=91 mKind=40101\nGearAdd mID=92 mKind=41101\n",
                        kToViewer +
                            "--tap '1400:Canvas/GearViewer/Window/GearListing/Layout/Template(Clone)' "
                            "--tap 1500:Canvas/GearViewer/Window/ButtonLayout/ButtonAlter "
                            "--tap 1600:Canvas/GearViewer/Window/ButtonLayout/ButtonUpgrade",
                        folder);
  ExpectPictureMatches(run, folder, "GearReinforce", "gear_reinforce_first_state");
}

// Change gear from the weapon entry's change button of the hero panels' gear panel (the
// panel of the map modes' and Legion's hero screens): the worn suit weapon, an empty
// preview, the weapon-type tab of the hero's locked type and the class's equippable kinds.
TEST(GearScreenTest, ChangeGearFirstStateMatchesItsGolden) {
  TempFolder folder("change-gear-picture");
  const GearRun run =
      RunScene("HeroPanels", "--tap '40:Canvas/HeroPanels/PawnGear(Clone)/Scroll/Viewport/Layout/Template(Clone)/ButtonChange'",
               folder);
  ExpectPictureMatches(run, folder, "ChangeGear", "change_gear_first_state");
}

}  // namespace gear_screen_goldens
