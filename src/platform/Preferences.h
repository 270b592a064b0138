#pragma once
// Key-value preferences: 32-bit integers, floats and strings under text keys.
// Callers build per-account keys themselves ("{key}_{playerId}").
//
// Typed: a key holds one type at a time, and reading it as another type gives the
// caller's default. Reads come from memory, loaded when the store opens. Every set
// or delete is written at once, as one autocommit SQLite statement (write-ahead
// log, synchronous=NORMAL): a commit is in the log file before the set returns, so a
// killed process loses nothing set before it; a power cut may drop the last few sets
// (the file is never corrupted). The store is one table (key TEXT PRIMARY KEY,
// type INTEGER, value).
//
// A database that cannot be opened or read (corrupt, locked, read-only, not a
// database) never stops the client: the error is logged, the store runs in memory
// for the rest of the session, and the file is left exactly as it was. If nothing
// was opened, the first call opens <persistent data>/prefs.db. Thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

class Preferences {
 public:
  // Opens (creating if needed) the database at path and loads it. False when it
  // could not be used: the store then runs in memory, and the log says why.
  static bool Open(const std::string& path);
  // An empty store that lives in memory only, with the same rules; for tests.
  static void OpenInMemory();
  // Closes the store; the next call opens the default one again.
  static void Close();
  // True when sets reach a database file.
  static bool IsPersistent();

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);  // of any type
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};
