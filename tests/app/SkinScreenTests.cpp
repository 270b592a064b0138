// The skin reinforce screen and the growth guide in their first states, reached the way
// a player reaches them after the scripted login, drawn off-screen at 640x360 against
// their golden pictures.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/Texture2D.h"
#include "support/Golden.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

namespace skin_screen_tests {

// The skin 101071 of the first hero at grade 2 with one of its shards, added to the
// scripted login before it finishes.
constexpr const char* kSkinLines =
    "GearLoad records=[{mID=61 mKind=101071 mQuality=1}]\n"
    "ShardLoad records=[{mID=31 mType=1001 mKind=101 mAmount=40}, {mID=71 mType=1003 mKind=101071 mAmount=1}]\n";

// Runs the client against the scripted server playing the login transcript with the
// extra lines, taps as given and takes a picture of each screen as it opens; returns the
// picture of the named screen ("" when it did not open) and the client's log.
std::pair<std::string, std::string> PictureOf(const TempFolder& folder, const std::string& extraLines,
                                              const std::string& taps, const std::string& screen) {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt");
  const size_t finish = transcript.find("PlayerLoginFinish");
  if (finish == std::string::npos) return {"", "no PlayerLoginFinish in the transcript"};
  transcript.insert(finish, extraLines);
  {
    std::ofstream out(folder / "transcript.txt");
    out << transcript;
  }
  const std::string command = std::string("'") + SCRIPTED_SERVER_PATH + "' '" + (folder / "transcript.txt") +
                              "' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' -- '" + CLIENT_PATH +
                              "' --data '" GAME_SOURCE_DIR "/data' --persistent '" + (folder / "persistent") +
                              "' --headless --frames 1700 --await-network --random-seed 3 "
                              "--tap 30:Canvas/LoginBase/OverlayCanvas/Tap " +
                              taps + " --size 640x360 --screenshots '" + (folder / "screens") +
                              "' --per-screen >/dev/null 2>'" + (folder / "stderr.txt") + "'";
  const int status = std::system(command.c_str());
  const std::string log = golden::ReadFile(folder / "stderr.txt");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"", "the client failed: " + log};
  std::string picture;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "screens"))
    if (picture.empty() && entry.path().filename().string().ends_with("-" + screen + ".png"))
      picture = entry.path().string();
  return {picture, log};
}

void ExpectMatches(const std::string& extraLines, const std::string& taps, const std::string& screen,
                   const std::string& goldenName) {
  TempFolder folder("skin-screen-picture");
  const auto [picture, log] = PictureOf(folder, extraLines, taps, screen);
  ASSERT_FALSE(picture.empty()) << "the screen did not open: " << log;
  EXPECT_EQ(log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << log;
  std::shared_ptr<Texture2D> frame = Texture2D::FromPng(screen, golden::ReadFile(picture));
  ASSERT_NE(frame, nullptr) << log;
  EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + goldenName + ".png", frame->width(),
                                         frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                         {.channel = 8, .pixels = 300}));
}

// The barracks from the tray, the first hero's detail screen, its skins, the owned
// skin's slot and its reinforce button: the skin at grade 2 with its next grade, the
// step's rate and price, and the one shard short of the two the step needs.
TEST(SkinScreenTest, SkinReinforceFirstStateMatchesItsGolden) {
  ExpectMatches(kSkinLines,
                "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
                "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
                "--tap 1250:Canvas/Pawn/Content/LeftButtonLayout/ButtonSkin "
                "--tap 1350:Canvas/Pawn/SkinViewer/Window/Content/BottomSection/Scroll/Viewport/Layout/Slot1 "
                "--tap 1400:Canvas/Pawn/SkinViewer/Window/ButtonLayout/ButtonReinforce",
                "SkinReinforce", "skin_reinforce_first_state");
}

// The hub's growth button: the guide on its first tab, the growth advice.
TEST(SkinScreenTest, CharacterGrowthFirstStateMatchesItsGolden) {
  ExpectMatches("", "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/MiddleRightGroup/CharacterGrowth",
                "CharacterGrowth", "character_growth_first_state");
}

}  // namespace skin_screen_tests
