#include "platform/Preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <type_traits>
#include <variant>

#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace {

// The type column: the variant's index plus one. The stored numbers belong to the
// file format; never renumber them.
using Value = std::variant<int32_t, float, std::string>;
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;
static_assert(std::is_same_v<std::variant_alternative_t<kTypeInt - 1, Value>, int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<kTypeFloat - 1, Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kTypeString - 1, Value>, std::string>);

struct Store {
  std::mutex mutex;
  bool opened = false;  // a file or the memory store is in use
  bool memoryDatabase = false;
  std::string path;
  std::map<std::string, Value, std::less<>> values;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* deleteOne = nullptr;
  sqlite3_stmt* deleteAll = nullptr;
};

Store& TheStore() {
  static Store* store = new Store();  // never destroyed: usable during exit
  return *store;
}

void CloseDatabase(Store& s) {
  for (sqlite3_stmt** stmt : {&s.upsert, &s.deleteOne, &s.deleteAll}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
}

// Gives up on the database file for this session. Values already loaded stay.
void FallBackToMemory(Store& s, const std::string& reason) {
  Log::Error(
      "Preferences: cannot use {0}: {1}. Running in memory: changes made this session will not be saved, "
      "and the file is left as it is",
      s.path, reason);
  CloseDatabase(s);
}

std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs a fixed statement (never one built from keys or values); the first text
// column of the first row goes to firstColumn when asked.
bool RunFixed(sqlite3* db, const char* sql, std::string* firstColumn = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
  int rc = SQLITE_ROW;
  bool first = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && firstColumn) {
      const auto* text = sqlite3_column_text(stmt, 0);
      *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

// Reads every row into memory. Rows of an unknown type or a value that does not
// match its type are skipped (and counted in the log), never guessed at.
bool LoadRows(Store& s) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) return false;
  int skipped = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
      ++skipped;
      continue;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    const int type = sqlite3_column_int(stmt, 1);
    const int storage = sqlite3_column_type(stmt, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        ++skipped;
        continue;
      }
      s.values[std::move(key)] = static_cast<int32_t>(v);
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL)) {
      // SQLite cannot store NaN: it is written as NULL and read back here.
      const float v = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                             : static_cast<float>(sqlite3_column_double(stmt, 2));
      s.values[std::move(key)] = v;
    } else if (type == kTypeString && storage == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
      s.values[std::move(key)] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
    } else {
      ++skipped;
    }
  }
  sqlite3_finalize(stmt);
  if (skipped > 0) Log::Warning("Preferences: {0} unreadable entries in {1} were skipped", skipped, s.path);
  return rc == SQLITE_DONE;
}

// Opens the database and loads it; on any failure falls back to memory. The
// checks that only read come before anything that writes, so a file that is not
// a healthy preferences database is never modified.
bool OpenLocked(Store& s, const std::string& path, bool memoryDatabase) {
  CloseDatabase(s);
  s.values.clear();
  s.opened = true;
  s.memoryDatabase = memoryDatabase;
  s.path = path;

  if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    FallBackToMemory(s, DbError(s.db));
    return false;
  }
  sqlite3_extended_result_codes(s.db, 1);
  sqlite3_busy_timeout(s.db, 2000);  // another client on the same file: wait a little

  // Reads every page: "file is not a database" and damaged pages show up here.
  std::string check;
  if (!RunFixed(s.db, "PRAGMA quick_check", &check)) {
    FallBackToMemory(s, DbError(s.db));
    return false;
  }
  if (check != "ok") {
    FallBackToMemory(s, "the database is damaged (" + check + ")");
    return false;
  }
  std::string tables;
  if (!RunFixed(s.db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &tables)) {
    FallBackToMemory(s, DbError(s.db));
    return false;
  }
  // A prefs table that cannot be read as ours (another layout) counts as unreadable.
  if (tables != "0" && !LoadRows(s)) {
    FallBackToMemory(s, DbError(s.db));
    return false;
  }
  if (sqlite3_db_readonly(s.db, "main") == 1) {
    FallBackToMemory(s, "the file is read-only");  // what was read stays in memory
    return false;
  }

  // From here on the file is written: it is a healthy database with our table or none.
  // In WAL mode with synchronous=NORMAL a commit reaches the log file before the set
  // returns, so a killed process loses nothing; only a power cut may drop the last
  // writes (never corrupting the file), and sets stay cheap enough for game code.
  if (!RunFixed(s.db, "PRAGMA journal_mode=WAL") || !RunFixed(s.db, "PRAGMA synchronous=NORMAL") ||
      !RunFixed(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)")) {
    FallBackToMemory(s, DbError(s.db));
    return false;
  }
  const bool prepared =
      sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &s.upsert,
                         nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.deleteOne, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(s.db, "DELETE FROM prefs", -1, &s.deleteAll, nullptr) == SQLITE_OK;
  if (!prepared) {
    FallBackToMemory(s, DbError(s.db));
    return false;
  }
  return true;
}

void EnsureOpen(Store& s) {
  if (!s.opened) OpenLocked(s, Files::Join(AppFolders::PersistentDataPath(), "prefs.db"), false);
}

bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Steps a prepared write and resets it. The value in memory is already updated,
// so a failed write costs durability only; say so.
void Commit(Store& s, sqlite3_stmt* stmt, bool bound) {
  const int rc = bound ? sqlite3_step(stmt) : SQLITE_TOOBIG;
  if (rc != SQLITE_DONE) {
    Log::Error("Preferences: saving to {0} failed ({1}); the change is kept in memory only", s.path,
               bound ? DbError(s.db) : "value too large");
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

void Write(std::string_view key, Value value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  EnsureOpen(s);
  if (s.db) {
    sqlite3_stmt* stmt = s.upsert;
    bool bound = BindText(stmt, 1, key) && sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()) + 1) == SQLITE_OK;
    if (bound) {
      if (const auto* i = std::get_if<int32_t>(&value)) {
        bound = sqlite3_bind_int(stmt, 3, *i) == SQLITE_OK;
      } else if (const auto* f = std::get_if<float>(&value)) {
        bound = (std::isnan(*f) ? sqlite3_bind_null(stmt, 3) : sqlite3_bind_double(stmt, 3, *f)) == SQLITE_OK;
      } else {
        bound = BindText(stmt, 3, std::get<std::string>(value));
      }
    }
    Commit(s, stmt, bound);
  }
  const auto it = s.values.find(key);
  if (it != s.values.end()) {
    it->second = std::move(value);
  } else {
    s.values.emplace(std::string(key), std::move(value));
  }
}

template <class T>
T Read(std::string_view key, T defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  EnsureOpen(s);
  const auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

}  // namespace

bool Preferences::Open(const std::string& path) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return OpenLocked(s, path, false);
}

void Preferences::OpenInMemory() {
  // The same SQL against SQLite's memory database, so tests run the real statements.
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  OpenLocked(s, ":memory:", true);
}

void Preferences::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  CloseDatabase(s);
  s.values.clear();
  s.opened = false;
  s.memoryDatabase = false;
  s.path.clear();
}

bool Preferences::IsPersistent() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.db != nullptr && !s.memoryDatabase;
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) { return Read<int32_t>(key, defaultValue); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(key, std::string(defaultValue));
}

void Preferences::SetInt(std::string_view key, int32_t value) { Write(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Write(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  EnsureOpen(s);
  return s.values.find(key) != s.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  EnsureOpen(s);
  // Deleted in the file even when memory has no such key: a row skipped as
  // unreadable at load goes too.
  if (s.db) Commit(s, s.deleteOne, BindText(s.deleteOne, 1, key));
  const auto it = s.values.find(key);
  if (it != s.values.end()) s.values.erase(it);
}

void Preferences::DeleteAll() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  EnsureOpen(s);
  if (s.db) Commit(s, s.deleteAll, true);
  s.values.clear();
}
