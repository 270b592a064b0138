// File helpers and the application's folders, on temporary folders that each
// test removes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Writes raw bytes without going through the code under test.
void Plant(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Reads the file back without the code under test. A file that cannot be opened gives an empty
// string, just as an empty file does.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives the bare names of one level, folders included. The directory iterator promises no order,
// so a caller that expects several entries has to sort them.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

class FilesTest : public testing::Test {
 protected:
  TempFolder mTemp;
};

// ---- Reading --------------------------------------------------------------------

TEST_F(FilesTest, ReadTextDropsOnlyALeadingByteOrderMark) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBFhello", "hello"},
      {"hello", "hello"},
      {"\xEF\xBB\xBF", ""},
      {"a\xEF\xBB\xBF"
       "b",
       "a\xEF\xBB\xBF"
       "b"},                                           // not at the start: kept
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},  // only one mark is dropped
      {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xBD\xA0\xE5\xA5\xBD"},
  };
  for (const auto& c : cases) {
    Plant(mTemp / "t.txt", c.bytes);
    std::string text;
    // Each case truncates and rewrites the same file, so nothing of the previous case remains to
    // be read.
    ASSERT_TRUE(Files::ReadText(mTemp / "t.txt", text));
    EXPECT_EQ(text, c.text);
  }
  // Bytes are bytes: the mark stays.
  Plant(mTemp / "b.bin", std::string("\xEF\xBB\xBF\0z", 5));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Files::ReadBytes(mTemp / "b.bin", bytes));
  // The planted string is built with the explicit length 5 (three mark bytes, the zero and 'z').
  // Taken as a plain C string it would end at the zero.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0xEF, 0xBB, 0xBF, 0x00, 'z'}));
}

// A line ending closes a line and does not open another: "a\nb\n" is two lines, "\n" is one empty
// line, and an empty file has none. A carriage return followed by a newline counts as one ending,
// so "\r\n\r\n" gives two empty lines, not four.
TEST_F(FilesTest, ReadLinesSplitsEveryLineEnding) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"\xEF\xBB\xBFx\ty\n", {"x\ty"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    Plant(mTemp / "l.txt", c.bytes);
    // The old entry must vanish: the result replaces the vector's contents. If lines were
    // appended, even the empty file would give {"stale"}.
    std::vector<std::string> lines{"stale"};
    ASSERT_TRUE(Files::ReadLines(mTemp / "l.txt", lines));
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(FilesTest, ReadFailuresReturnFalseAndLog) {
  LogCapture log;
  // Starts non-empty so that the check below proves a failed read clears the output and does not
  // leave old text for the caller to use.
  std::string text = "stale";
  EXPECT_FALSE(Files::ReadText(mTemp / "missing.txt", text));
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(log.Contains("missing.txt"));
  std::vector<uint8_t> bytes;
  // On Linux a folder can be opened read-only and only the read itself fails, so a successful open
  // is not enough to report success.
  EXPECT_FALSE(Files::ReadBytes(mTemp.path(), bytes));  // a folder
  std::vector<std::string> lines;
  EXPECT_FALSE(Files::ReadLines(mTemp / "missing.txt", lines));
  EXPECT_TRUE(Files::Exists(mTemp.path()));
  EXPECT_FALSE(Files::Exists(mTemp / "missing.txt"));
}

// ---- Writing --------------------------------------------------------------------

TEST_F(FilesTest, WritesAreUtf8WithoutMarkAndRoundTrip) {
  ASSERT_TRUE(Files::WriteText(mTemp / "t.txt", "\xE4\xBD\xA0\xE5\xA5\xBD"));
  EXPECT_EQ(Slurp(mTemp / "t.txt"), "\xE4\xBD\xA0\xE5\xA5\xBD");

  ASSERT_TRUE(Files::WriteLines(mTemp / "l.txt", {"one", "", "three"}));
  // The last line gets its newline too. Because the reader treats that newline as closing "three",
  // the round trip below returns three lines and not four.
  EXPECT_EQ(Slurp(mTemp / "l.txt"), "one\n\nthree\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(Files::ReadLines(mTemp / "l.txt", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "three"}));

  // Holds zeros, a carriage return with newline, and a byte that is not valid UTF-8, so stopping
  // at a zero or translating line endings would show up.
  const std::vector<uint8_t> bytes{0, 1, 0xFF, '\r', '\n', 0};
  ASSERT_TRUE(Files::WriteBytes(mTemp / "b.bin", bytes));
  std::vector<uint8_t> back;
  ASSERT_TRUE(Files::ReadBytes(mTemp / "b.bin", back));
  EXPECT_EQ(back, bytes);

  ASSERT_TRUE(Files::WriteText(mTemp / "t.txt", ""));  // replacing with nothing
  EXPECT_EQ(Slurp(mTemp / "t.txt"), "");
}

TEST_F(FilesTest, WholeFileWriteRenamesATemporaryOverTheTarget) {
  // A second name for the old file: writing in place would change what it reads;
  // a rename swaps the target's entry and leaves the old file whole.
  Plant(mTemp / "target.txt", "old contents");
  fs::create_hard_link(mTemp / "target.txt", mTemp / "old-link.txt");
  struct stat before {};
  ASSERT_EQ(stat((mTemp / "target.txt").c_str(), &before), 0);

  ASSERT_TRUE(Files::WriteText(mTemp / "target.txt", "new"));
  EXPECT_EQ(Slurp(mTemp / "target.txt"), "new");
  EXPECT_EQ(Slurp(mTemp / "old-link.txt"), "old contents");
  struct stat after {};
  ASSERT_EQ(stat((mTemp / "target.txt").c_str(), &after), 0);
  // The hard link keeps the old inode in use, so its number cannot be given to the new file. Equal
  // numbers would therefore mean the old file was written in place.
  EXPECT_NE(after.st_ino, before.st_ino);

  // No temporary is left behind.
  auto names = Names(mTemp.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"old-link.txt", "target.txt"}));
}

TEST_F(FilesTest, FailedWriteLeavesNoTemporaryAndTheTargetUntouched) {
  // Must exist before the failing calls, since it is asked below for what they logged.
  LogCapture log;
  // The target is a folder: the rename fails after the temporary was written.
  ASSERT_TRUE(Files::CreateDirectories(mTemp / "taken"));
  EXPECT_FALSE(Files::WriteText(mTemp / "taken", "text"));
  EXPECT_TRUE(fs::is_directory(mTemp / "taken"));
  // One expected entry, so no sort is needed; a leftover temporary would appear as a second name.
  EXPECT_EQ(Names(mTemp.path()), (std::vector<std::string>{"taken"}));
  EXPECT_TRUE(log.Contains("taken"));

  // The folder is missing: nothing can be created.
  EXPECT_FALSE(Files::WriteBytes(mTemp / "no/such/folder/f.bin", std::vector<uint8_t>{1}));
  // A write does not create parent folders, not even the first level of the missing path.
  EXPECT_FALSE(Files::Exists(mTemp / "no"));
}

TEST_F(FilesTest, CreateDirectoriesMakesEveryLevelAndRefusesAFileInTheWay) {
  EXPECT_TRUE(Files::CreateDirectories(mTemp / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(mTemp / "a/b/c"));
  // An existing folder counts as success, so callers can ask for it again without checking first.
  EXPECT_TRUE(Files::CreateDirectories(mTemp / "a/b/c"));  // already there
  Plant(mTemp / "file", "x");
  LogCapture log;
  // Two different obstacles: here the path itself is a plain file, in the next call a file stands
  // where a parent folder is needed.
  EXPECT_FALSE(Files::CreateDirectories(mTemp / "file"));
  EXPECT_FALSE(Files::CreateDirectories(mTemp / "file/sub"));
  EXPECT_TRUE(log.Contains("file"));
}

// ---- Listing, joining, URLs -----------------------------------------------------

TEST_F(FilesTest, ListMatchesFilesByPatternInNameOrder) {
  // The names probe the edges of the patterns: nothing before the dot, one and two characters
  // before it, a longer ending, and upper case.
  for (const char* name : {"b.tmr", "a.tmr", "c.txt", "x.tmrx", "A.TMR", ".tmr", "ab.tmr"}) Plant(mTemp / name, "");
  ASSERT_TRUE(Files::CreateDirectories(mTemp / "d.tmr"));  // a folder is not listed
  // Checks that each path lies directly in the listed folder, then reduces it to its name. The
  // names are not sorted here, so the comparisons below also test the order that List returns.
  const auto listed = [&](const char* pattern) {
    std::vector<std::string> names;
    for (const auto& path : Files::List(mTemp.path(), pattern)) {
      EXPECT_EQ(fs::path(path).parent_path(), fs::path(mTemp.path()));
      names.push_back(fs::path(path).filename().string());
    }
    return names;
  };
  using V = std::vector<std::string>;
  // A star also matches nothing, which lets ".tmr" in. Matching is case-sensitive, so "A.TMR"
  // stays out. Names sort by byte value: '.' comes before 'b', which puts "a.tmr" ahead of
  // "ab.tmr".
  EXPECT_EQ(listed("*.tmr"), (V{".tmr", "a.tmr", "ab.tmr", "b.tmr"}));
  // A question mark stands for exactly one character, so ".tmr" with none and "ab.tmr" with two
  // are both left out.
  EXPECT_EQ(listed("?.tmr"), (V{"a.tmr", "b.tmr"}));
  EXPECT_EQ(listed("a*"), (V{"a.tmr", "ab.tmr"}));
  EXPECT_EQ(listed("*.tmr*"), (V{".tmr", "a.tmr", "ab.tmr", "b.tmr", "x.tmrx"}));
  EXPECT_EQ(listed("*"), (V{".tmr", "A.TMR", "a.tmr", "ab.tmr", "b.tmr", "c.txt", "x.tmrx"}));
  EXPECT_EQ(listed("c.txt"), (V{"c.txt"}));
  EXPECT_EQ(listed("*.png"), V{});

  LogCapture log;
  // A missing folder gives the same empty list as a pattern without matches; only the log tells
  // them apart.
  EXPECT_TRUE(Files::List(mTemp / "missing", "*").empty());
  EXPECT_TRUE(log.Contains("missing"));
}

// A separator is added or dropped so that one remains. An empty part adds none: joining "" and "x"
// must stay the relative "x", because "/x" would start at the root.
TEST(FilesJoinTest, JoinsWithExactlyOneSeparator) {
  EXPECT_EQ(Files::Join("data", "Tables/Hero.txt"), "data/Tables/Hero.txt");
  EXPECT_EQ(Files::Join("data/", "x"), "data/x");
  EXPECT_EQ(Files::Join("data", "/x"), "data/x");  // never escapes to the root
  EXPECT_EQ(Files::Join("/", "x"), "/x");
  EXPECT_EQ(Files::Join("", "x"), "x");
  EXPECT_EQ(Files::Join("data", ""), "data");
}

// More bytes than a pipe holds, so the writer waits on the reader; the reader sees every
// byte in order. A closed descriptor fails.
TEST(FilesDescriptorTest, WritesEveryByteThroughAPipeAndFailsOnAClosedOne) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::vector<uint8_t> bytes(1 << 20);
  // i * 7 alone repeats every 256 bytes, so two swapped 4096-byte chunks would look alike. Adding
  // i / 251 makes neighbouring chunks differ.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
  std::vector<uint8_t> received;
  // The reader has to run before the write starts: with nobody draining the pipe, WriteAll would
  // block once it is full.
  std::thread reader([&] {
    uint8_t chunk[4096];
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) received.insert(received.end(), chunk, chunk + n);
  });
  const bool written = Files::WriteAll(fds[1], bytes.data(), bytes.size());
  ::close(fds[1]);
  // read returns 0 only when the write end is closed, so the close above must come before this
  // join; otherwise the reader would wait for ever.
  reader.join();
  ::close(fds[0]);
  EXPECT_TRUE(written);
  EXPECT_TRUE(received == bytes) << received.size();

  EXPECT_FALSE(Files::WriteAll(fds[1], bytes.data(), bytes.size()));
  EXPECT_TRUE(Files::WriteAll(fds[1], nullptr, 0));  // nothing to write is no failure
}

TEST_F(FilesTest, ReadUrlTextReadsFileUrlsAndPlainPaths) {
  ASSERT_TRUE(Files::CreateDirectories(mTemp / "with space"));
  Plant(mTemp / "with space/list.txt", "\xEF\xBB\xBFlist");
  const std::string path = mTemp / "with space/list.txt";
  std::string encoded = path;
  // Replaces only the first space, so the temporary folder's own path must not contain one.
  encoded.replace(encoded.find(' '), 1, "%20");

  struct Case {
    std::string url;
    bool ok;
    const char* errorHas;
  };
  const Case cases[] = {
      {"file://" + encoded, true, ""},
      {"FILE://localhost" + encoded, true, ""},
      {path, true, ""},
      {"file://" + path, true, ""},  // a literal space is read as itself
      {"file://server" + encoded, false, "host"},
      {"file://", false, "host"},
      {"http://example.invalid/list.txt", false, "scheme"},
      {"file://" + encoded + "%2", false, "escape"},
      {"file://" + encoded + "%zz", false, "escape"},
      {"file://" + mTemp.path() + "/missing.txt", false, "missing.txt"},
      {"", false, "path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // A failure must clear the old text as well as fill in the error; a success must leave the
    // error empty.
    std::string text = "stale", error;
    EXPECT_EQ(Files::ReadUrlText(c.url, text, error), c.ok);
    if (c.ok) {
      EXPECT_EQ(text, "list");
      EXPECT_TRUE(error.empty());
    } else {
      EXPECT_TRUE(text.empty());
      EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
  }
}

TEST(FilesSafePathTest, RefusesPathsThatCouldLeaveTheirFolder) {
  // Dots are harmless unless a whole component is "." or "..", so "..." and "a..b/c" pass.
  const char* safe[] = {"a", "Tables/Hero.txt", "a/b/c.bytes", "...", "a..b/c", ".hidden", "x y/z"};
  for (const char* p : safe) EXPECT_TRUE(Files::IsSafeRelativePath(p)) << p;

  // Held as std::string so that the last entry keeps its three bytes. As a C string it would be
  // just "a", which is an accepted path. Empty components, as in "a//b" and "a/", are refused too.
  const std::string refused[] = {
      "",
      "/etc/passwd",
      "..",
      "../x",
      "a/../b",
      "a/..",
      "a\\b",
      "..\\x",
      "a//b",
      "a/",
      "/",
      ".",
      "./a",
      "a/./b",
      "//x",
      "C:\\x",
      std::string("a\0b", 3),
  };
  for (const auto& p : refused) EXPECT_FALSE(Files::IsSafeRelativePath(p)) << testing::PrintToString(p);
}

// ---- Application folders --------------------------------------------------------

class AppFoldersTest : public testing::Test {
 protected:
  // The folders and the environment are shared by the whole process. Saving the variables and
  // resetting the folders keeps paths from one test out of the next.
  void SetUp() override {
    Save("HOME", mHome);
    Save("XDG_DATA_HOME", mXdg);
    AppFolders::Reset();
  }
  // The variables go back first and the reset follows, the same order the tests use whenever they
  // change the environment.
  void TearDown() override {
    Restore("HOME", mHome);
    Restore("XDG_DATA_HOME", mXdg);
    AppFolders::Reset();
  }

  // Copies the value, because a later setenv may invalidate the pointer from getenv. The slot
  // stays empty when the variable is not set.
  static void Save(const char* name, std::optional<std::string>& slot) {
    if (const char* v = std::getenv(name)) slot = v;
  }
  // A variable that was unset is removed again, not set to an empty string, which a program can
  // tell apart.
  static void Restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) {
      setenv(name, slot->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  TempFolder mTemp;
  std::optional<std::string> mHome, mXdg;
};

TEST_F(AppFoldersTest, DataAndStreamingDefaultsFollowTheCommandLine) {
  EXPECT_EQ(AppFolders::DataPath(), "data");
  EXPECT_EQ(AppFolders::StreamingAssetsPath(), "data/StreamingAssets");
  AppFolders::SetDataPath("/srv/game/data");
  EXPECT_EQ(AppFolders::StreamingAssetsPath(), "/srv/game/data/StreamingAssets");  // follows until set
  AppFolders::SetStreamingAssetsPath("/srv/stream");
  // An explicit streaming path wins, so moving the data folder no longer changes it. The new data
  // path is still remembered and shows once the override is cleared.
  AppFolders::SetDataPath("other");
  EXPECT_EQ(AppFolders::StreamingAssetsPath(), "/srv/stream");
  AppFolders::SetStreamingAssetsPath("");  // empty: back to the default
  EXPECT_EQ(AppFolders::StreamingAssetsPath(), "other/StreamingAssets");
}

TEST_F(AppFoldersTest, PersistentFolderComesFromTheBaseFoldersAndIsCreatedOnUse) {
  setenv("XDG_DATA_HOME", (mTemp / "xdg").c_str(), 1);
  setenv("HOME", (mTemp / "home").c_str(), 1);
  AppFolders::Reset();
  // Asking for the path also creates the folder, including the missing "xdg" level above it.
  EXPECT_EQ(AppFolders::PersistentDataPath(), mTemp / "xdg/SquadClient");
  EXPECT_TRUE(fs::is_directory(mTemp / "xdg/SquadClient"));

  setenv("XDG_DATA_HOME", "relative/ignored", 1);  // only an absolute base counts
  AppFolders::Reset();
  EXPECT_EQ(AppFolders::PersistentDataPath(), mTemp / "home/.local/share/SquadClient");
  EXPECT_TRUE(fs::is_directory(mTemp / "home/.local/share/SquadClient"));

  // A chosen path is used exactly as given, with no application name added to it.
  AppFolders::SetPersistentDataPath(mTemp / "chosen/deep");
  EXPECT_EQ(AppFolders::PersistentDataPath(), mTemp / "chosen/deep");
  EXPECT_TRUE(fs::is_directory(mTemp / "chosen/deep"));
}

TEST_F(AppFoldersTest, UnusablePersistentFolderIsLoggedNotFatal) {
  Plant(mTemp / "file", "x");
  AppFolders::SetPersistentDataPath(mTemp / "file/sub");
  // Set up after the path is chosen, so the message it captures comes from asking for the folder
  // and not from setting it.
  LogCapture log;
  EXPECT_EQ(AppFolders::PersistentDataPath(), mTemp / "file/sub");
  EXPECT_TRUE(log.Contains("unusable"));
}

}  // namespace
