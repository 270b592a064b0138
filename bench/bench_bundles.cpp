// Bundle manager speed over the sample bundles of data/StreamingAssets: a start-up
// (both lists and the manifest), opening the bundles, and loading every
// localisation text, counted in entries (non-empty lines) per second.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/ABM.h"
#include "platform/AppFolders.h"
#include "platform/AssetBundleFile.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

namespace {

int64_t CountEntries(std::string_view text) {
  int64_t entries = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at && !(end == at + 1 && text[at] == '\r')) ++entries;
    at = end + 1;
  }
  return entries;
}

void BM_StartUpAndLoadLocalization(benchmark::State& state) {
  const std::filesystem::path streaming = std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets";
  std::string persistent = (std::filesystem::temp_directory_path() / "bundles-bench-XXXXXX").string();
  if (mkdtemp(persistent.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  // The names of the localisation texts, read once from the container.
  std::vector<std::string> names;
  if (auto file = AssetBundleFile::Open(streaming / "localization")) names = file->AssetNames();
  if (names.empty()) {
    state.SkipWithError("no localisation texts in data/StreamingAssets");
    return;
  }
  const LogLevel previousLevel = Log::MinimumLevel();
  Log::SetMinimumLevel(LogLevel::Warning);  // start-up logs every bundle
  AppFolders::SetStreamingAssetsPath(streaming.string());
  AppFolders::SetPersistentDataPath(persistent);
  int64_t entries = 0;
  {
    Engine engine;
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    for (auto _ : state) {
      ABM::StartUp();  // closes the bundles of the previous round
      benchmark::DoNotOptimize(ABM::Load<TextAsset>("network", "version"));
      for (const std::string& name : names) {
        auto text = ABM::Load<TextAsset>("localization", name);
        if (!text) {
          state.SkipWithError("a localisation text did not load");
          break;
        }
        entries += CountEntries(text->text());
      }
    }
    ABM::Clear();
  }
  state.SetItemsProcessed(entries);
  state.counters["entries"] = benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kIsRate);
  AppFolders::Reset();
  Log::SetMinimumLevel(previousLevel);
  std::error_code ec;
  std::filesystem::remove_all(persistent, ec);
}
BENCHMARK(BM_StartUpAndLoadLocalization);

}  // namespace
