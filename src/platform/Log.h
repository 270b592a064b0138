#pragma once
// The platform log: levelled messages with numbered placeholders ("{0}") to standard
// error, optionally a file, and capture sinks that tests read, each message one line
// (controls escaped as TextEncoding::EscapeControls does). Thread-safe. Callers never
// log tokens, device hashes, identity data or URL queries.
// The header stays light: it includes fmt/core.h only, hands the arguments over
// type-erased, and Log.cpp formats them with fmt::vformat. A type with its own
// fmt::formatter needs that formatter visible where it is logged; code calling
// fmt::format, fmt::join and the like includes <fmt/format.h> itself.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  template <class... Args>
  static void Debug(std::string_view format, const Args&... args) {
    Write(LogLevel::Debug, format, args...);
  }
  template <class... Args>
  static void Info(std::string_view format, const Args&... args) {
    Write(LogLevel::Info, format, args...);
  }
  template <class... Args>
  static void Warning(std::string_view format, const Args&... args) {
    Write(LogLevel::Warning, format, args...);
  }
  template <class... Args>
  static void Error(std::string_view format, const Args&... args) {
    Write(LogLevel::Error, format, args...);
  }

  // An exception caught at a boundary, with where it was caught.
  static void Exception(const std::exception& e, std::string_view context);

  template <class... Args>
  static void Write(LogLevel level, std::string_view format, const Args&... args) {
    if (level < MinimumLevel()) return;
    if constexpr (sizeof...(Args) == 0) {
      Emit(level, std::string(format));
    } else {
      Emit(level, Format(format, fmt::make_format_args(args...)));
    }
  }

  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  static bool ParseLevel(std::string_view text, LogLevel& out);
  static const char* LevelName(LogLevel level);

  // Standard error is on by default; the file sink appends.
  static void SetStderr(bool on);
  static bool OpenFile(const std::string& path);
  static void CloseFile();

  // Extra sinks (tests capture with these); returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

 private:
  static std::string Format(std::string_view format, fmt::format_args args);
  static void Emit(LogLevel level, const std::string& message);
};

// Captures every message written while it lives; for tests.
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string message;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Entry> Entries() const;
  bool Contains(std::string_view text) const;  // any message holding the text
  void Clear();

 private:
  int mSinkId;
  struct State;
  std::shared_ptr<State> mState;
};
