// Preferences: the typed rules (run against the memory store and a database file
// alike), durability across reopening and across a killed process, and damaged
// or foreign files that must neither crash the client nor be overwritten.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/AppFolders.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so compare its result only for files
// known to exist.
std::string PreferencesSlurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The temporary stream is destroyed at the end of the statement,
// so the bytes are flushed and the file closed before the helper returns.
void PreferencesPlant(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a database file directly, to build files the store did not write.
void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // A fatal assertion in a helper leaves only the helper: the test is marked failed, but its body
  // carries on after the call.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  // The text is copied because SQLite owns the buffer, which is freed on the next line, before the
  // message is used.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  // Closed before the result is asserted, so failing SQL does not leave the handle open on a file
  // the test is about to use.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Every test points the persistent folder at its own temporary folder, so a lazy
// open can never reach the user's real preferences.
class PreferencesTest : public testing::Test {
 protected:
  // Preferences is static state shared by every test in the process, so a store left open earlier
  // is closed before the folder is redirected.
  void SetUp() override {
    Preferences::Close();
    AppFolders::SetPersistentDataPath(mTemp / "persistent");
  }
  // Runs while mTemp still exists, since fixture members are destroyed after TearDown; the
  // database is therefore closed before its folder object goes.
  void TearDown() override {
    Preferences::Close();
    AppFolders::Reset();
  }

  // Deliberately a different place from persistent/prefs.db, so a test can tell an explicit open
  // from a lazy one.
  std::string DbPath() const { return mTemp / "prefs.db"; }

  TempFolder mTemp;
};

// ---- The rules, on both stores --------------------------------------------------

class PreferencesRulesTest : public PreferencesTest, public testing::WithParamInterface<bool> {
 protected:
  // The override hides the base version, so it has to call it; otherwise the close and the folder
  // redirection would be skipped.
  void SetUp() override {
    PreferencesTest::SetUp();
    if (GetParam()) {
      ASSERT_TRUE(Preferences::Open(DbPath()));
    } else {
      Preferences::OpenInMemory();
    }
  }
  // For the file store, checks again after closing and reopening the file.
  template <class Check>
  void NowAndAfterReopen(Check check) {
    // The check runs twice for the file store, so it must only read: a check that changed the
    // store would see its own changes the second time.
    check();
    if (!GetParam()) return;
    SCOPED_TRACE("after reopening");
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(DbPath()));
    check();
  }
};

// Bool() yields false and true, which the name generator turns into the suffixes Memory and File
// in the test names.
INSTANTIATE_TEST_SUITE_P(Stores, PreferencesRulesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "File" : "Memory"; });

TEST_P(PreferencesRulesTest, ValuesAreTypedAndAMismatchGivesTheDefault) {
  Preferences::SetInt("Language", 7);
  Preferences::SetFloat("Volume", 0.25f);
  Preferences::SetString("Name", "hero");
  NowAndAfterReopen([] {
    // Each default differs from the stored value, so a lookup that fell back (42 instead of 7)
    // cannot pass for a hit.
    EXPECT_EQ(Preferences::GetInt("Language", 42), 7);
    EXPECT_EQ(Preferences::GetFloat("Volume", 1.0f), 0.25f);
    EXPECT_EQ(Preferences::GetString("Name", "none"), "hero");
    // Another type than the one stored: the caller's default.
    EXPECT_EQ(Preferences::GetFloat("Language", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("Language", "dflt"), "dflt");
    EXPECT_EQ(Preferences::GetInt("Volume", 42), 42);
    EXPECT_EQ(Preferences::GetInt("Name", 42), 42);
    EXPECT_EQ(Preferences::GetFloat("Name", 2.0f), 2.0f);
    // Missing keys: the default too.
    EXPECT_EQ(Preferences::GetInt("Absent", 42), 42);
    EXPECT_EQ(Preferences::GetString("Absent"), "");
    EXPECT_FALSE(Preferences::HasKey("Absent"));
    EXPECT_TRUE(Preferences::HasKey("Volume"));
  });

  // Setting another type replaces the value and its type.
  Preferences::SetString("Language", "zh");
  // For the file store, the write just above went through the reopened database, so this also
  // covers replacing a row loaded from disk.
  NowAndAfterReopen([] {
    EXPECT_EQ(Preferences::GetInt("Language", 42), 42);
    EXPECT_EQ(Preferences::GetString("Language"), "zh");
  });
}

TEST_P(PreferencesRulesTest, ExtremeValuesRoundTripExactly) {
  // The explicit length keeps the embedded NUL; built from the bare literal, the string would stop
  // at "a".
  const std::string textWithNul("a\0b", 3);
  Preferences::SetInt("min", std::numeric_limits<int32_t>::min());
  Preferences::SetInt("max", std::numeric_limits<int32_t>::max());
  // The smallest positive subnormal float, which a store that rounded or flushed tiny values would
  // turn into 0.
  Preferences::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  Preferences::SetFloat("third", 1.0f / 3.0f);
  Preferences::SetFloat("negzero", -0.0f);
  Preferences::SetFloat("inf", -std::numeric_limits<float>::infinity());
  // SQLite turns a bound NaN into NULL, so a file store cannot count on a plain REAL column value
  // to bring it back.
  Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Preferences::SetString("empty", "");
  Preferences::SetString("nul", textWithNul);
  Preferences::SetString("\xE4\xBD\xA0\xE5\xA5\xBD", "\xF0\x9F\x98\x80");
  Preferences::SetInt("", 5);  // the empty key is a key like any other
  NowAndAfterReopen([&] {
    EXPECT_EQ(Preferences::GetInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Preferences::GetInt("max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Preferences::GetFloat("tiny", 0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Preferences::GetFloat("third", 0.0f), 1.0f / 3.0f);
    // -0.0f == 0.0f holds, so only the sign bit shows that the sign survived. The default is
    // positive, so a missing key fails too.
    EXPECT_TRUE(std::signbit(Preferences::GetFloat("negzero", 1.0f)));
    EXPECT_EQ(Preferences::GetFloat("inf", 0.0f), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan", 0.0f)));
    EXPECT_TRUE(Preferences::HasKey("empty"));
    // The non-empty default separates a stored empty string from a missing key.
    EXPECT_EQ(Preferences::GetString("empty", "dflt"), "");
    EXPECT_EQ(Preferences::GetString("nul"), textWithNul);
    EXPECT_EQ(Preferences::GetString("\xE4\xBD\xA0\xE5\xA5\xBD"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Preferences::GetInt("", 0), 5);
  });
}

TEST_P(PreferencesRulesTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
  const std::string key = "x'); DROP TABLE prefs; --";
  const std::string value = "it's \"quoted\"; DELETE FROM prefs WHERE 1=1; ?1 %s";
  Preferences::SetInt("keep", 1);
  Preferences::SetString(key, value);
  Preferences::SetInt("a' OR '1'='1", 2);
  NowAndAfterReopen([&] {
    EXPECT_EQ(Preferences::GetString(key), value);
    EXPECT_EQ(Preferences::GetInt("a' OR '1'='1", 0), 2);
    EXPECT_EQ(Preferences::GetInt("keep", 0), 1);
    // Had the quote ended the SQL literal early, the key would have been stored as plain "a".
    EXPECT_FALSE(Preferences::HasKey("a"));
  });
  // Spliced into a WHERE clause, this key would read key = 'a' OR '1'='1' and match every row,
  // which is why "keep" is checked afterwards.
  Preferences::DeleteKey("a' OR '1'='1");
  NowAndAfterReopen([&] {
    EXPECT_FALSE(Preferences::HasKey("a' OR '1'='1"));
    EXPECT_EQ(Preferences::GetInt("keep", 0), 1);  // the delete matched one key only
  });
}

TEST_P(PreferencesRulesTest, DeleteKeyAndDeleteAll) {
  Preferences::SetInt("a", 1);
  Preferences::SetInt("b", 2);
  Preferences::DeleteKey("a");
  // Deleting a key that does not exist is allowed and leaves the others untouched.
  Preferences::DeleteKey("never-set");
  NowAndAfterReopen([] {
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b", 0), 2);
  });
  Preferences::DeleteAll();
  // Written straight after the wipe, to show that the store stays usable and that the wipe does
  // not swallow later writes.
  Preferences::SetInt("c", 3);
  NowAndAfterReopen([] {
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_EQ(Preferences::GetInt("c", 0), 3);
  });
}

// ---- Opening --------------------------------------------------------------------

TEST_F(PreferencesTest, MemoryStoreStartsEmptyAndWritesNoFile) {
  ASSERT_TRUE(Preferences::Open(DbPath()));
  Preferences::SetInt("fromFile", 1);
  // Switches stores without a Close first; the check after reopening shows that the file's earlier
  // value survived the switch.
  Preferences::OpenInMemory();
  EXPECT_FALSE(Preferences::IsPersistent());
  EXPECT_FALSE(Preferences::HasKey("fromFile"));
  Preferences::SetInt("memoryOnly", 2);
  EXPECT_EQ(Preferences::GetInt("memoryOnly", 0), 2);
  Preferences::Close();
  ASSERT_TRUE(Preferences::Open(DbPath()));
  EXPECT_TRUE(Preferences::IsPersistent());
  EXPECT_EQ(Preferences::GetInt("fromFile", 0), 1);
  EXPECT_FALSE(Preferences::HasKey("memoryOnly"));
  // Shows that no call in this test fell through to a lazy open in the persistent folder.
  EXPECT_FALSE(fs::exists(mTemp / "persistent/prefs.db"));
}

TEST_F(PreferencesTest, OpensLazilyInThePersistentFolder) {
  Preferences::SetInt("lazy", 9);  // nothing opened yet
  EXPECT_TRUE(Preferences::IsPersistent());
  Preferences::Close();
  ASSERT_TRUE(fs::exists(mTemp / "persistent/prefs.db"));
  // Opened by explicit path, which pins both the folder and the file name that the lazy open
  // chose.
  ASSERT_TRUE(Preferences::Open(mTemp / "persistent/prefs.db"));
  EXPECT_EQ(Preferences::GetInt("lazy", 0), 9);
}

// Files that are not a usable preferences database: Open reports it, the log says
// the store runs in memory, the store works, and the file keeps every byte.
TEST_F(PreferencesTest, UnusableFilesFallBackToMemoryAndAreLeftAlone) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"text", [](const std::string& p) { PreferencesPlant(p, "Language=7\nthis is not a database\n"); }},
      {"a database header over junk",
       [](const std::string& p) {
         // The length of 16 keeps the header's trailing NUL, and 16 + 4080 bytes make exactly
         // 4096, so the file is not rejected merely for being shorter than a page.
         PreferencesPlant(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5A'));
       }},
      {"a prefs table of another layout",
       [](const std::string& p) {
         // A valid database whose prefs table lacks the key, type and value columns, so finding a
         // table of that name is not enough to accept the file.
         RunSql(p, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00');");
       }},
      {"a database cut short",
       [](const std::string& p) {
         // The prefs table itself is correct. The padding adds 2000 x 100 = 200,000 bytes, so
         // halving the file removes many pages while the header at the front stays intact.
         RunSql(p,
                "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                "CREATE TABLE padding (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                "WHERE i < 2000) INSERT INTO padding SELECT randomblob(100) FROM n;");
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = mTemp / (std::string(c.what) + ".db");
    c.make(path);
    // Taken after the file is built and before Open, so any byte the store changes shows up in the
    // later comparison.
    const std::string before = PreferencesSlurp(path);
    {
      LogCapture log;
      EXPECT_FALSE(Preferences::Open(path));
      EXPECT_TRUE(log.Contains("in memory"));
      EXPECT_FALSE(Preferences::IsPersistent());
      Preferences::SetInt("Language", 3);
      Preferences::SetString("Name", "x");
      // The wipe is the riskiest call here: it must empty the memory store without reaching the
      // file behind it.
      Preferences::DeleteAll();
      Preferences::SetInt("Language", 4);
      EXPECT_EQ(Preferences::GetInt("Language", 42), 4);
      // Closed before the comparison, so anything written on closing would be caught as well.
      Preferences::Close();
    }
    EXPECT_EQ(PreferencesSlurp(path), before);
    // SQLite keeps its write-ahead log in a file with this suffix; finding one would mean the
    // store had begun writing beside a file it rejected.
    EXPECT_FALSE(fs::exists(path + "-wal"));
  }
}

TEST_F(PreferencesTest, AFolderInPlaceOfTheFileFallsBackToMemory) {
  fs::create_directories(DbPath());
  LogCapture log;
  EXPECT_FALSE(Preferences::Open(DbPath()));
  EXPECT_TRUE(log.Contains("in memory"));
  Preferences::SetFloat("f", 1.5f);
  EXPECT_EQ(Preferences::GetFloat("f", 0.0f), 1.5f);
}

TEST_F(PreferencesTest, UnreadableRowsAreSkippedAndTheRestLoads) {
  // The value column has no declared type, so SQLite keeps each value as inserted. Types 1, 2 and
  // 3 go with integer, float and string. 4294967296 is 2^32, which would become 0 if cut to 32
  // bits instead of being rejected.
  RunSql(DbPath(),
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
         "INSERT INTO prefs VALUES ('good', 1, 5), ('unknownType', 9, 1), ('intAsText', 1, 'five'),"
         "('tooBig', 1, 4294967296), ('stringAsNumber', 3, 12), ('float', 2, 0.5);");
  LogCapture log;
  ASSERT_TRUE(Preferences::Open(DbPath()));
  EXPECT_TRUE(log.Contains("4 unreadable entries"));
  EXPECT_EQ(Preferences::GetInt("good", 0), 5);
  EXPECT_EQ(Preferences::GetFloat("float", 0.0f), 0.5f);
  for (const char* key : {"unknownType", "intAsText", "tooBig", "stringAsNumber"})
    EXPECT_FALSE(Preferences::HasKey(key));
  // Deleting a skipped key removes its row too; setting it replaces the row.
  Preferences::DeleteKey("unknownType");
  Preferences::SetInt("intAsText", 6);
  Preferences::Close();
  // Drops the first load's messages, so the next check sees only the second load's count.
  log.Clear();
  ASSERT_TRUE(Preferences::Open(DbPath()));
  // Of the four bad rows, one was deleted and one replaced, leaving tooBig and stringAsNumber.
  // Loading therefore skips bad rows without removing them from the file.
  EXPECT_TRUE(log.Contains("2 unreadable entries"));
  EXPECT_EQ(Preferences::GetInt("intAsText", 0), 6);
}

// ---- Crash durability -----------------------------------------------------------

// A child process opens the store, writes, reports through a pipe and waits; the
// parent kills it with SIGKILL (no exit handlers, no close), then reopens the
// file and must find every value the child set before reporting.
TEST_F(PreferencesTest, EverySetSurvivesAKilledProcess) {
  constexpr int kKeys = 200;
  Preferences::Close();  // no open database may cross the fork
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    // _exit skips exit handlers and stdio flushing, so the forked copy never runs the parent's
    // test framework code. Codes 2 and 3 tell which step failed.
    if (!Preferences::Open(DbPath())) _exit(2);
    for (int i = 0; i < kKeys; ++i) Preferences::SetInt("k" + std::to_string(i), i);
    Preferences::SetString("text", "first");
    Preferences::SetString("text", "second");
    Preferences::SetFloat("gone", 1.0f);
    Preferences::DeleteKey("gone");
    const char marker = 'w';
    // Sent only after the last write and delete, so once the parent reads it, every change above
    // must already be durable.
    if (::write(fds[1], &marker, 1) != 1) _exit(3);
    // pause returns whenever a signal handler has run, hence the loop.
    for (;;) pause();  // killed here, with the database still open
  }
  ::close(fds[1]);
  pollfd ready{fds[0], POLLIN, 0};
  // Waits at most 30 seconds. The parent has closed its own write end, so a child that dies early
  // causes a hang-up: poll returns at once and the read gets 0 bytes, leaving reported false.
  const int polled = poll(&ready, 1, 30'000);
  char marker = 0;
  const bool reported = polled == 1 && ::read(fds[0], &marker, 1) == 1 && marker == 'w';
  ::close(fds[0]);
  // The child is killed and reaped before anything is asserted on the report, so a failed
  // assertion cannot leave it running. Waiting also ensures its file locks are gone before the
  // database is reopened.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(reported) << "the child never reported; exit status " << status;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  ASSERT_TRUE(Preferences::Open(DbPath()));
  // Stored values run from 0 to 199, so the default of -1 can only mean a lost key.
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(Preferences::GetInt("k" + std::to_string(i), -1), i) << i;
  EXPECT_EQ(Preferences::GetString("text"), "second");
  EXPECT_FALSE(Preferences::HasKey("gone"));
}

}  // namespace
