// Preferences speed: reads come from memory; every set is a durable SQLite commit
// (write-ahead log, full sync), so its cost is mostly the disk's flush.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/AppFolders.h"
#include "platform/Preferences.h"

namespace {

// A database in a fresh temporary folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) mFolder = pattern;
    AppFolders::SetPersistentDataPath(mFolder);  // a lazy open can never reach the real folder
    mOpened = !mFolder.empty() && Preferences::Open(mFolder + "/prefs.db");
  }
  ~TempStore() {
    Preferences::Close();
    AppFolders::Reset();
    std::error_code ec;
    if (!mFolder.empty()) std::filesystem::remove_all(mFolder, ec);
  }
  bool opened() const { return mOpened; }

 private:
  std::string mFolder;
  bool mOpened = false;
};

void BM_GetIntFromMemory(benchmark::State& state) {
  TempStore store;
  if (!store.opened()) {
    state.SkipWithError("cannot open a temporary database");
    return;
  }
  Preferences::SetInt("Language_1234567", 7);
  for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt("Language_1234567", 42));
}
BENCHMARK(BM_GetIntFromMemory);

void BM_SetIntDurable(benchmark::State& state) {
  TempStore store;
  if (!store.opened()) {
    state.SkipWithError("cannot open a temporary database");
    return;
  }
  int32_t value = 0;
  for (auto _ : state) Preferences::SetInt("Counter", value++);
  state.SetItemsProcessed(state.iterations());
}
// The flush is spent waiting on the disk, not on the CPU: measure wall time.
BENCHMARK(BM_SetIntDurable)->UseRealTime();

}  // namespace
