// The platform log: what reaches its sinks.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/TempFolder.h"

namespace {

std::string LogReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// A text from outside cannot forge a log line or reach the terminal as an escape: in
// the capture, the file and standard error alike, each message is one line.
TEST(LogTest, EveryMessageIsOneLineWithItsControlsEscaped) {
  TempFolder folder("log");
  const std::string file = folder / "client.log";
  ASSERT_TRUE(Log::OpenFile(file));
  LogCapture capture;
  Log::Warning("link: {0}", "https://a.example/\r[error] forged\n\x1b[2J 中文");
  Log::Info("two\nlines");
  Log::Error("{0} bad byte", std::string("\xFF\0", 2));
  Log::CloseFile();

  std::vector<std::string> messages;
  for (const LogCapture::Entry& e : capture.Entries()) messages.push_back(e.message);
  const std::vector<std::string> expected = {"link: https://a.example/\\r[error] forged\\n\\x1B[2J 中文", "two\\nlines",
                                             "\\xFF\\x00 bad byte"};
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(LogReadFile(file),
            "[warning] " + expected[0] + "\n[info] " + expected[1] + "\n[error] " + expected[2] + "\n");
}
