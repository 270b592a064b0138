// The limit-break screen (the developer build's --show-dialog limit-break after the
// scripted login) and the awakening screen (the hero detail's awaken button of the
// barracks' first hero, at its level cap) drawn at 640x360 against their golden pictures.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "platform/Texture2D.h"
#include "support/Golden.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

namespace {

// The client against the scripted login with the taps given; the picture the client took
// of the named screen (--per-screen) is compared with the golden.
void ExpectScreenMatches(const std::string& taps, const std::string& screen, const std::string& golden) {
  TempFolder folder("limit-break-picture");
  const std::string command =
      std::string("'") + SCRIPTED_SERVER_PATH + "' '" GAME_SOURCE_DIR "/data/transcripts/login.txt' --salt-file '" GAME_SOURCE_DIR
      "/data/auth_salt.txt' -- '" + CLIENT_PATH + "' --data '" GAME_SOURCE_DIR "/data' --persistent '" + folder.path() +
      "' --headless --frames 1500 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap " + taps +
      " --size 640x360 --screenshots '" + (folder / "screens") + "' --per-screen 2>'" + (folder / "stderr.txt") + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  while (fread(buffer, 1, sizeof buffer, pipe) > 0) {
  }
  const int status = pclose(pipe);
  std::stringstream log;
  log << std::ifstream(folder / "stderr.txt").rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log.str();
  EXPECT_EQ(log.str().find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << log.str();
  std::string picture;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "screens"))
    if (entry.path().filename().string().ends_with("-" + screen + ".png")) picture = entry.path().string();
  ASSERT_FALSE(picture.empty()) << "the screen did not open: " << log.str();
  std::shared_ptr<Texture2D> frame = Texture2D::FromPng(screen, golden::ReadFile(picture));
  ASSERT_NE(frame, nullptr) << log.str();
  EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + golden + ".png", frame->width(),
                                         frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                         {.channel = 8, .pixels = 300}));
}

}  // namespace

// The roster's first hero before any limit break: its attributes, the step's prices
// against the account, the empty fodder slot asking for a copy and the points granted.
TEST(LimitBreakScreenTest, LimitBreakFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  ExpectScreenMatches("--show-dialog 900:limit-break", "PawnLimitBreak", "limit_break_first_state");
}

// The next tier's level caps, the rarity condition and the two item costs.
TEST(LimitBreakScreenTest, AwakeningFirstStateMatchesItsGolden) {
  ExpectScreenMatches("--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
                      "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
                      "--tap 1250:Canvas/Pawn/Content/RightButtonLayout/ButtonAwaken",
                      "PawnUpgrade", "awakening_first_state");
}
