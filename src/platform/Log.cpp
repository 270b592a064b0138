/*
 * Filters messages by level, formats them, escapes them to one line and passes them to standard
 * error, the file and the registered sinks. The outputs share one mutex-guarded state, while the
 * minimum level is a separate atomic. LogCapture is built on top as a sink that appends to its own
 * guarded list.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "platform/TextEncoding.h"

namespace {

struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  std::FILE* file = nullptr;
  int nextSinkId = 1;
  std::map<int, Log::Sink> sinks;
};

LogState& LogData() {
  static LogState* state = new LogState();  // never destroyed: logging works during exit
  return *state;
}

// Atomic and outside LogState so that Write can drop a message below the level without taking the
// mutex.
std::atomic<int> gMinimumLevel{static_cast<int>(LogLevel::Info)};

}  // namespace

void Log::SetMinimumLevel(LogLevel level) { gMinimumLevel = static_cast<int>(level); }
LogLevel Log::MinimumLevel() { return static_cast<LogLevel>(gMinimumLevel.load()); }

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Off:
      return "off";
  }
  return "?";
}

// Compares with LevelName's own strings, so the two cannot drift apart. The match is exact and
// case-sensitive; on failure out keeps its value.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
    if (text == LevelName(l)) {
      out = l;
      return true;
    }
  }
  return false;
}

void Log::SetStderr(bool on) {
  std::lock_guard lock(LogData().mutex);
  LogData().toStderr = on;
}

bool Log::OpenFile(const std::string& path) {
  // Opened before the old file is closed, so a failed open leaves the current log file in use.
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return false;
  std::lock_guard lock(LogData().mutex);
  if (LogData().file) std::fclose(LogData().file);
  LogData().file = f;
  return true;
}

void Log::CloseFile() {
  std::lock_guard lock(LogData().mutex);
  if (LogData().file) std::fclose(LogData().file);
  LogData().file = nullptr;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(LogData().mutex);
  int id = LogData().nextSinkId++;
  LogData().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(LogData().mutex);
  LogData().sinks.erase(id);
}

// Reached only when a message has arguments; Write emits a plain text as it stands, so its braces
// need no escaping.
std::string Log::Format(std::string_view format, fmt::format_args args) {
  try {
    return fmt::vformat(format, args);
  } catch (const fmt::format_error& e) {
    // A bad format string must not take the caller down: keep the raw text.
    return fmt::format("{} [format error: {}]", format, e.what());
  }
}

void Log::Emit(LogLevel level, const std::string& message) {
  // Every sink gets one line: a message's line breaks, terminal escapes and broken
  // UTF-8 (from a server, a file or a player) are written out as escapes.
  std::string escaped;
  const std::string* line = &message;
  if (TextEncoding::NeedsEscaping(message)) {
    escaped = TextEncoding::EscapeControls(message);
    line = &escaped;
  }
  LogState& s = LogData();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line->c_str());
  if (s.file) {
    std::fprintf(s.file, "[%s] %s\n", LevelName(level), line->c_str());
    // Flushed per message so that lines already logged survive an abort.
    std::fflush(s.file);
  }
  // Sinks run while the mutex is held, in order of their ids. A sink must therefore not log, nor
  // add or remove sinks: the mutex is not recursive.
  for (auto& [id, sink] : s.sinks) sink(level, *line);
}

// The exception's text goes in as an argument, so braces inside it are not read as placeholders.
void Log::Exception(const std::exception& e, std::string_view context) { Error("{0}: {1}", context, e.what()); }

struct LogCapture::State {
  std::mutex mutex;
  std::vector<Entry> entries;
};

LogCapture::LogCapture() : mState(std::make_shared<State>()) {
  // The sink holds a weak reference, so the registered callback does not keep the capture's
  // entries alive. When it runs, the log's mutex is taken first and the state's second; code
  // holding the state's mutex must not log.
  std::weak_ptr<State> weak = mState;
  mSinkId = Log::AddSink([weak](LogLevel level, const std::string& message) {
    if (auto s = weak.lock()) {
      std::lock_guard lock(s->mutex);
      s->entries.push_back({level, message});
    }
  });
}

// RemoveSink waits for the log's mutex, so a message being delivered finishes before the state
// goes away.
LogCapture::~LogCapture() { Log::RemoveSink(mSinkId); }

std::vector<LogCapture::Entry> LogCapture::Entries() const {
  std::lock_guard lock(mState->mutex);
  return mState->entries;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mState->mutex);
  for (const auto& e : mState->entries)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mState->mutex);
  mState->entries.clear();
}
