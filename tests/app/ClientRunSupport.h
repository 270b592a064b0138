// Running the client executable from the tests: alone or started by the scripted server,
// with its screen dumps split by frame, and its off-screen pictures of a screen compared
// with their golden images. Shared by every test file of tests/app.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "platform/Preferences.h"
#include "platform/Texture2D.h"
#include "support/CommandRun.h"
#include "support/Golden.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

struct ClientRun {
  int exitCode = -1;
  std::string out;  // standard output
  std::string log;  // standard error
};

// The language every run starts in, stored as the client's "Language" preference in its
// fresh persistent folder: Traditional Chinese, which the sample build offers, so that
// pictures never hang on a default chosen at the first start. A pipeline whose build offers
// only another language (the aggregator SDK's Simplified Chinese) keeps that one.
inline void StoreClientLanguage(const TempFolder& persistent,
                                SystemLanguage language = SystemLanguage::ChineseTraditional) {
  Preferences::Open(persistent / "prefs.db");
  Preferences::SetInt("Language", static_cast<int32_t>(language));
  Preferences::Close();
}

// Runs `prefix CLIENT --data DATA --persistent TEMP --headless arguments`: the client
// alone, or started by the command in prefix, in the stored language (traditional Chinese
// unless told).
inline ClientRun RunClient(const std::string& arguments, const std::string& prefix = "",
                           SystemLanguage language = SystemLanguage::ChineseTraditional) {
  TempFolder folder("client-run");
  StoreClientLanguage(folder, language);
  CommandRun run = RunCommand(prefix + " '" + CLIENT_PATH + "' --data '" GAME_SOURCE_DIR "/data' --persistent '" +
                              folder.path() + "' --headless " + arguments);
  return ClientRun{run.exitCode, std::move(run.out), std::move(run.err)};
}

// What a failed run left, for a test's failure message: its exit code, then the end of
// its log (where a crash or the scripted server's failure shows) and of its output.
// A long failure report keeps only its beginning, so the ends come first.
inline std::string Failure(const ClientRun& run) {
  // The last lines of a text, each ending in a newline.
  const auto tail = [](const std::string& text, int lines) {
    size_t start = text.size();
    if (start > 0 && text[start - 1] == '\n') --start;  // the final newline ends the last line
    while (lines-- > 0) {
      const size_t newline = start == 0 ? std::string::npos : text.rfind('\n', start - 1);
      if (newline == std::string::npos) return text.empty() || text.back() == '\n' ? text : text + "\n";
      start = newline;
    }
    return text.substr(start + 1) + (text.back() == '\n' ? "" : "\n");
  };
  return "exit code " + std::to_string(run.exitCode) + "\n-- the end of the log:\n" + tail(run.log, 40) +
         "-- the end of the output:\n" + tail(run.out, 15);
}

// Whether each of the lines stands in the output, in this order (each after the end of
// the one before); the failure names the first missing one and where the search for it
// began.
inline ::testing::AssertionResult InOrder(const std::string& out, std::initializer_list<const char*> lines) {
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = out.find(line, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "missing after offset " << at << ": " << line << "\n" << out;
    at = found + std::char_traits<char>::length(line);
  }
  return ::testing::AssertionSuccess();
}

// The dumps printed, by frame ("-- frame N" lines start each).
inline std::map<int, std::string> Dumps(const std::string& out) {
  std::map<int, std::string> dumps;
  std::istringstream lines(out);
  std::string line;
  int frame = -1;
  while (std::getline(lines, line)) {
    if (line.rfind("-- frame ", 0) == 0) frame = std::stoi(line.substr(9));
    else if (frame >= 0) dumps[frame] += line + "\n";
  }
  return dumps;
}

// The command that starts the scripted server on a transcript and the client after it
// (the client's command line follows the "--").
inline std::string ScriptedServerCommand(const std::string& transcript) {
  return std::string("'") + SCRIPTED_SERVER_PATH + "' '" + transcript +
         "' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' --";
}
// The same playing the transcripts one after the other.
inline std::string ScriptedServerCommand(const std::vector<std::string>& transcripts) {
  std::string joined;
  for (const std::string& transcript : transcripts) joined += (joined.empty() ? "" : "' '") + transcript;
  return ScriptedServerCommand(joined);
}

// The README's walk-through: the scripted server starts the client against itself and
// plays data/transcripts/login.txt; the client taps through the login scene, logs in
// and enters the castle session. Frames wait on the network, so the frame limit is
// far more than the login needs.
inline const std::string kScriptedLogin =
    std::string("'") + SCRIPTED_SERVER_PATH +
    "' '" GAME_SOURCE_DIR "/data/transcripts/login.txt' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt'";
inline const std::string kLoginTaps = "--frames 20000 --await-network --tap 30:Canvas/LoginBase/OverlayCanvas/Tap";
// The login scene's tap, the first of a scripted login's taps.
inline const std::string kLoginTap = "--tap 30:Canvas/LoginBase/OverlayCanvas/Tap ";

// The picture that --per-screen wrote when the screen (its scene's name) first opened,
// or "".
inline std::string ScreenPicture(const std::string& folder, const std::string& screen) {
  std::string picture;
  if (!std::filesystem::is_directory(folder)) return picture;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string path = entry.path().string();
    if (entry.path().filename().string().ends_with("-" + screen + ".png") && (picture.empty() || path < picture))
      picture = path;
  }
  return picture;
}

// The picture against tests/app/goldens/<golden>.png.
inline void ExpectPictureMatchesGolden(const std::string& picture, const std::string& golden,
                                       golden::ImageTolerance tolerance = {.channel = 8, .pixels = 300}) {
  std::shared_ptr<Texture2D> frame = Texture2D::FromPng(golden, golden::ReadFile(picture));
  ASSERT_NE(frame, nullptr) << picture;
  EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + golden + ".png", frame->width(),
                                         frame->height(), frame->pixels(), APP_TEST_OUTPUT, tolerance));
}

// The picture's centred width x height window alone against the golden, for a screen
// whose map behind it is not held (the party may stand a little elsewhere).
inline void ExpectCentredWindowMatchesGolden(const std::string& picture, const std::string& golden, int width,
                                             int height,
                                             golden::ImageTolerance tolerance = {.channel = 8, .pixels = 300}) {
  std::shared_ptr<Texture2D> frame = Texture2D::FromPng(golden, golden::ReadFile(picture));
  ASSERT_NE(frame, nullptr) << picture;
  const int left = (frame->width() - width) / 2, top = (frame->height() - height) / 2;
  ASSERT_TRUE(left >= 0 && top >= 0) << frame->width() << "x" << frame->height();
  const std::vector<uint8_t>& pixels = frame->pixels();
  std::vector<uint8_t> window;
  window.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int row = 0; row < height; ++row) {  // rows bottom-up, as the frame keeps them
    const std::size_t y = static_cast<std::size_t>(frame->height() - (top + height) + row);
    const uint8_t* start = pixels.data() + (y * frame->width() + left) * 4;
    window.insert(window.end(), start, start + static_cast<std::size_t>(width) * 4);
  }
  EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + golden + ".png", width, height, window,
                                         APP_TEST_OUTPUT, tolerance));
}

// Runs the client with the arguments (frames, seed, the login's and the screen's taps),
// started by the server command, drawn off-screen at 640x360 with a picture per screen,
// and compares the screen's picture with its golden; every sprite, texture and font
// must be there.
inline void ExpectScreenMatches(const std::string& arguments, const std::string& screen, const std::string& golden,
                                const std::string& server = kScriptedLogin + " --",
                                golden::ImageTolerance tolerance = {.channel = 8, .pixels = 300}) {
  TempFolder folder(golden);
  const ClientRun run =
      RunClient(arguments + " --size 640x360 --screenshots '" + (folder / "screens") + "' --per-screen", server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  const std::string picture = ScreenPicture(folder / "screens", screen);
  ASSERT_FALSE(picture.empty()) << "the screen " << screen << " did not open: " << run.log;
  ExpectPictureMatchesGolden(picture, golden, tolerance);
}

// Writes the sample login's transcript with extraLines before the login finishes into
// the folder, and returns the command that starts the scripted server on it.
inline std::string LoginWith(const TempFolder& folder, const std::string& extraLines) {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt");
  const size_t finish = transcript.find("PlayerLoginFinish");
  EXPECT_NE(finish, std::string::npos);
  transcript.insert(finish == std::string::npos ? transcript.size() : finish, extraLines);
  std::ofstream(folder / "transcript.txt") << transcript;
  return ScriptedServerCommand(folder / "transcript.txt");
}

// Writes the sample transcript up to and including the line `line`, then the continuation
// file, into the folder, and returns the command that starts the scripted server on it;
// "" when the transcript has no such line.
inline std::string TranscriptUpToThen(const TempFolder& folder, const std::string& transcript, const std::string& line,
                                      const std::string& continuation) {
  std::string text = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/" + transcript);
  const size_t at = text.find(line + "\n");
  if (at == std::string::npos) return {};
  text.resize(at + line.size() + 1);
  text += golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/" + continuation);
  std::ofstream(folder / "transcript.txt") << text;
  return ScriptedServerCommand(folder / "transcript.txt");
}

// The sample login's transcript with today's free pull not yet taken: the summon hall
// opens on the standard pool, its single pull free.
inline std::string LoginWithFreePull() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt");
  const std::string field = " mLastFreePullTime=";
  const size_t at = transcript.find(field);
  EXPECT_NE(at, std::string::npos) << "the login's account record names its last free pull";
  if (at != std::string::npos) transcript.erase(at, transcript.find(' ', at + field.size()) - at);
  return transcript;
}

// A screen's first state after the scripted login with an unclaimed handbook reward of
// hero kind 104, reached by the taps, drawn off-screen at 640x360 against its golden.
// extraLines go into the transcript before the login finishes.
inline void ExpectHeroScreenMatches(const std::string& taps, const std::string& screen, const std::string& golden,
                                    const std::string& extraLines = "") {
  TempFolder folder("hero-screen-transcript");
  const std::string server = LoginWith(
      folder, "PlayerPawnHandbookLoad records=[{mPawnKind=104 mEverPossess=1 mReward=0 mTotalNum=1}]\n" + extraLines);
  ExpectScreenMatches("--frames 1500 --await-network --random-seed 3 " + kLoginTap + taps, screen, golden, server);
}
