/*
 * Answers where the application's folders are, from one shared state behind a mutex. An empty
 * string stands for a default, which is worked out when a getter asks for it. The setters and
 * Reset only store values; the persistent folder is made on disk by its getter.
 */
#include "platform/AppFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/Files.h"
#include "platform/Log.h"

namespace {

struct FolderState {
  std::mutex mutex;
  std::string data;        // empty: default
  std::string streaming;   // empty: follows the data folder
  std::string persistent;  // empty: default
  // True only once the current persistent path has been created, so a change of that path must
  // clear it.
  bool persistentReady = false;
};

FolderState& FolderData() {
  static FolderState* state = new FolderState();  // never destroyed: usable during exit
  return *state;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // No HOME (a service account, a bare container): ask the password database.
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  // A user id without an entry gives result 0 with found still null, so both are tested. The
  // strings live in buffer, and the return copies the path out before buffer goes away.
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir && *found->pw_dir)
    return found->pw_dir;
  return {};
}

std::string DefaultPersistent() {
  // The base folder's rules: XDG_DATA_HOME only when it is an absolute path.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return Files::Join(xdg, AppFolders::kAppName);
  // With HOME=/home/user the result is /home/user/.local/share/SquadClient.
  const std::string home = HomeFolder();
  if (!home.empty()) return Files::Join(Files::Join(home, ".local/share"), AppFolders::kAppName);
  Log::Warning("AppFolders: no home folder; persistent data goes to ./{0}", AppFolders::kAppName);
  return AppFolders::kAppName;
}

// Call with the mutex held. StreamingAssetsPath needs the data folder while it holds the lock, and
// calling DataPath there would lock the same non-recursive mutex twice.
std::string DataLocked(const FolderState& s) { return s.data.empty() ? "data" : s.data; }

}  // namespace

std::string AppFolders::DataPath() {
  FolderState& s = FolderData();
  std::lock_guard lock(s.mutex);
  return DataLocked(s);
}

std::string AppFolders::StreamingAssetsPath() {
  FolderState& s = FolderData();
  std::lock_guard lock(s.mutex);
  return s.streaming.empty() ? Files::Join(DataLocked(s), "StreamingAssets") : s.streaming;
}

std::string AppFolders::PersistentDataPath() {
  FolderState& s = FolderData();
  std::lock_guard lock(s.mutex);
  // The default is stored once found, so later changes of the environment count only after Reset
  // or after an empty path is set.
  if (s.persistent.empty()) s.persistent = DefaultPersistent();
  // Created once per setting; a failure is logged and retried on the next call.
  if (!s.persistentReady) {
    s.persistentReady = Files::CreateDirectories(s.persistent);
    if (!s.persistentReady) Log::Error("AppFolders: persistent data folder {0} is unusable", s.persistent);
  }
  return s.persistent;
}

void AppFolders::SetDataPath(const std::string& path) {
  FolderState& s = FolderData();
  std::lock_guard lock(s.mutex);
  s.data = path;
}

void AppFolders::SetStreamingAssetsPath(const std::string& path) {
  FolderState& s = FolderData();
  std::lock_guard lock(s.mutex);
  s.streaming = path;
}

void AppFolders::SetPersistentDataPath(const std::string& path) {
  FolderState& s = FolderData();
  std::lock_guard lock(s.mutex);
  s.persistent = path;
  s.persistentReady = false;
}

void AppFolders::Reset() {
  FolderState& s = FolderData();
  std::lock_guard lock(s.mutex);
  s.data.clear();
  s.streaming.clear();
  s.persistent.clear();
  s.persistentReady = false;
}
