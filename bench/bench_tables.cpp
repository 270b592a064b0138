// Table parsing speed over generated texts, in rows and bytes per second:
// - BM_SplitRows: cutting lines and fields only, no typed reads;
// - BM_LoadTable: one keyed table's Load (integers of three widths, floats, texts,
//   a fixed and a count-prefixed group);
// - BM_LoadAll: the whole loader over a packed bundle "tables" of four such tables,
//   the bundle manager fetching each text as the login does;
// - BM_LoadAllSample: the whole loader with the real registry over the sample game's
//   packed bundle (data/StreamingAssets), and BM_LoadAllSample10x over the sample's
//   texts with every table's rows replicated to ten times as many, with fresh keys
//   where the table keys its rows. Both report rows and bytes per second and the
//   process's peak resident memory (peak_rss, from getrusage).

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ABM.h"
#include "platform/AppFolders.h"
#include "platform/Asset.h"
#include "platform/AssetBundleWriter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "tables/Table.h"
#include "tables/TableReader.h"
#include "tables/TableRegistry.h"
#include "tables/TableRows.h"

namespace {

constexpr std::array<std::string_view, 4> kAssetNames = {"BenchAData", "BenchBData", "BenchCData", "BenchDData"};

// A keyed table of 16 to 20 columns; one storage per N.
template <int N>
class BenchTable : public Table {
 public:
  struct Data {
    int32_t mKind = 0;
    int16_t mLevel = 0;
    int64_t mPower = 0;
    float mSpeed = 0.0f;
    float mRange = 0.0f;
    bool mFlag = false;
    std::string mName;
    std::string mIcon;
    std::array<int32_t, 3> mWeights{};
    std::vector<int32_t> mSkills;
  };

  std::string_view assetname() const override { return kAssetNames[N]; }
  void Load(std::string_view text, bool ignoreMeta) override {
    mRows.Clear();
    TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
      auto data = std::make_shared<Data>();
      data->mKind = row.ReadInt32();
      data->mLevel = row.ReadInt16();
      data->mPower = row.ReadInt64();
      data->mSpeed = row.ReadFloat();
      data->mRange = row.ReadFloat();
      data->mFlag = row.ReadFlag();
      data->mName = row.ReadString();
      data->mIcon = row.ReadNullString();
      data->mWeights = row.ReadFixed<int32_t, 3>(&TableReader::ReadInt32);
      data->mSkills = row.ReadGroup<int32_t>({.mFillerAfterZero = true}, &TableReader::ReadInt32);
      mRows.AddUnique(data->mKind, std::move(data));
    });
  }
  static size_t size() { return mRows.size(); }

 private:
  static inline TableRows<int32_t, Data> mRows;
};

// `rows` rows with unique kinds, fixed-seed values and tabs between some columns.
std::string MakeText(int64_t rows, uint32_t seed) {
  std::string text;
  uint32_t x = seed;
  const auto next = [&x] { return x = x * 1664525u + 1013904223u; };
  for (int64_t i = 0; i < rows; ++i) {
    const uint32_t skills = next() % 6;
    text += fmt::format("{0}\t{1} {2} {3}.{4} {5}.25\t{6} name_{7} {8} {9} {10} {11} {12}", 1000 + i, next() % 30000,
                        static_cast<int64_t>(next()) * 1000, next() % 100, next() % 1000, next() % 50, next() % 2, i,
                        (i % 3 == 0) ? std::string("null") : fmt::format("icon_{0}", i), next() % 10000, next() % 10000,
                        next() % 10000, skills);
    if (skills == 0) text += " 0";  // the filler column
    for (uint32_t s = 0; s < skills; ++s) text += fmt::format(" {0}", 100000 + next() % 900000);
    text += "\r\n";
  }
  return text;
}

void BM_SplitRows(benchmark::State& state) {
  const std::string text = MakeText(state.range(0), 7);
  int64_t fields = 0;
  for (auto _ : state) {
    TableReader::ForEachRow(text, false, [&](TableReader& row) { fields += static_cast<int64_t>(row.count()); });
  }
  benchmark::DoNotOptimize(fields);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SplitRows)->Arg(1000)->Arg(100000);

void BM_LoadTable(benchmark::State& state) {
  const std::string text = MakeText(state.range(0), 11);
  BenchTable<0> table;
  for (auto _ : state) table.Load(text, false);
  if (BenchTable<0>::size() != static_cast<size_t>(state.range(0))) state.SkipWithError("rows missing");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadTable)->Arg(100)->Arg(10000)->Arg(100000);

void BM_LoadAll(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string root = (fs::temp_directory_path() / "tables-bench-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const int64_t rowsPerTable = state.range(0);
  int64_t bytes = 0;
  fs::create_directories(fs::path(root) / "source" / "tables");
  for (size_t i = 0; i < kAssetNames.size(); ++i) {
    const std::string text = MakeText(rowsPerTable, static_cast<uint32_t>(i + 1));
    bytes += static_cast<int64_t>(text.size());
    std::ofstream(fs::path(root) / "source" / "tables" / (std::string(kAssetNames[i]) + ".txt"), std::ios::binary)
        << text;
  }
  const LogLevel previousLevel = Log::MinimumLevel();
  Log::SetMinimumLevel(LogLevel::Warning);  // start-up logs every bundle
  if (!AssetBundleWriter::Pack({fs::path(root) / "source", fs::path(root) / "streaming", 1})) {
    state.SkipWithError("cannot pack the bundle");
  } else {
    AppFolders::SetStreamingAssetsPath((fs::path(root) / "streaming").string());
    AppFolders::SetPersistentDataPath((fs::path(root) / "persistent").string());
    TableRegistry::Install({&TableRegistry::Make<BenchTable<0>>, &TableRegistry::Make<BenchTable<1>>,
                            &TableRegistry::Make<BenchTable<2>>, &TableRegistry::Make<BenchTable<3>>});
    {
      Engine engine;
      (void)GameObject::Create("Managers")->AddComponent<ABM>();
      ABM::StartUp();
      for (auto _ : state) Table::LoadAll();
      if (BenchTable<3>::size() != static_cast<size_t>(rowsPerTable)) state.SkipWithError("a table did not load");
      ABM::Clear();
    }
    TableRegistry::Clear();
    Table::ClearAll();
    AppFolders::Reset();
  }
  Log::SetMinimumLevel(previousLevel);
  state.SetItemsProcessed(state.iterations() * rowsPerTable * static_cast<int64_t>(kAssetNames.size()));
  state.SetBytesProcessed(state.iterations() * bytes);
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_LoadAll)->Arg(1000)->Arg(20000);

// ---- The sample game's tables ---------------------------------------------------------

namespace fs = std::filesystem;

// The repository's data folder, found from this source file's path.
fs::path DataFolder() { return fs::path(__FILE__).parent_path().parent_path() / "data"; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The peak resident memory of the process so far, in bytes.
double PeakRssBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;  // reported in KiB on Linux
}

// Rows (lines a table reads: two fields or more) of a text.
int64_t CountRows(std::string_view text) {
  int64_t rows = 0;
  TableReader::ForEachRow(text, true, [&rows](TableReader&) { ++rows; });
  return rows;
}

// The columns that key each sample table's rows and the step by which a copy moves
// them so that its keys are fresh: copy c adds c x step. Tables not listed keep their
// keys (list tables keep duplicates; slot and grid tables rewrite the same slots).
const std::map<std::string, std::vector<std::pair<size_t, int64_t>>, std::less<>>& FreshKeyColumns() {
  static const std::map<std::string, std::vector<std::pair<size_t, int64_t>>, std::less<>> columns = {
      {"PawnData", {{0, 1000}}},
      {"PawnAttributeData", {{0, 100}}},
      {"PawnStrategyData", {{0, 100}}},
      {"FactionData", {{0, 10}, {2, 10}}},  // ids and underdogs are both unique
      {"GearData", {{0, 1000000}}},
      {"SuitMapData", {{0, 1000000}}},
      {"GearFactionMappingData", {{0, 1000}, {1, 1000000}}},
      {"PawnUpgradeData", {{0, 1000}}},
      {"PawnMergeData", {{0, 1000}}},
      {"OverLimitData", {{0, 1000}}},  // a 16-bit column: kinds stay below 32768
      {"PawnHandbookData", {{0, 1000}}},
      {"TalentData", {{0, 1000}}},
      {"TalentUpgradeData", {{0, 100}}},
      {"TalentResetData", {{0, 100}}},
  };
  return columns;
}

// The text repeated `times` times, copy c with its key columns moved by c x step.
std::string Replicate(std::string_view assetName, std::string_view text, int times) {
  const auto found = FreshKeyColumns().find(assetName);
  std::string out;
  std::vector<std::string_view> fields;
  for (int copy = 0; copy < times; ++copy) {
    TableReader reader(text, true);
    while (reader.NextLine()) {
      fields.clear();
      while (reader.HasMore()) fields.push_back(reader.Next());
      if (fields.size() < 2) continue;
      for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ' ';
        int64_t step = 0;
        if (found != FreshKeyColumns().end()) {
          for (const auto& [column, by] : found->second) {
            if (column == i) step = by;
          }
        }
        if (step != 0 && copy > 0) {
          out += std::to_string(TableReader::ParseInteger<int64_t>(fields[i]) + step * copy);
        } else {
          out += fields[i];
        }
      }
      out += '\n';
    }
  }
  return out;
}

// LoadAll with the real registry over the bundles in `streaming`; rows and bytes
// count the texts of registered tables found in `texts` (asset name -> text).
void RunSampleLoadAll(benchmark::State& state, const fs::path& streaming, const fs::path& persistent,
                      const std::map<std::string, std::string>& texts) {
  const LogLevel previousLevel = Log::MinimumLevel();
  Log::SetMinimumLevel(LogLevel::Error);  // start-up logs every bundle
  AppFolders::SetStreamingAssetsPath(streaming.string());
  AppFolders::SetPersistentDataPath(persistent.string());
  TableRegistry::Clear();
  int64_t rows = 0;
  int64_t bytes = 0;
  {
    Engine engine;
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    ABM::StartUp();
    int errors = 0;
    const int sink = Log::AddSink([&errors](LogLevel level, const std::string&) {
      if (level >= LogLevel::Error) ++errors;
    });
    for (auto _ : state) Table::LoadAll();
    Log::RemoveSink(sink);
    if (errors > 0) state.SkipWithError("the tables logged errors while loading");
    for (const auto& [name, text] : texts) {
      if (!Table::Find(name)) continue;  // not a registered table: LoadAll does not read it
      rows += CountRows(text);
      bytes += static_cast<int64_t>(text.size());
    }
    ABM::Clear();
  }
  Table::ClearAll();
  AppFolders::Reset();
  Log::SetMinimumLevel(previousLevel);
  state.SetItemsProcessed(state.iterations() * rows);
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_rss"] =
      benchmark::Counter(PeakRssBytes(), benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
}

// The sample's table texts by asset name, from the bundle source folder.
std::map<std::string, std::string> SampleTexts() {
  std::map<std::string, std::string> texts;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(DataFolder() / "Bundles" / "tables", ec)) {
    if (entry.path().extension() != ".txt") continue;
    texts[entry.path().stem().string()] = ReadFile(entry.path());
  }
  return texts;
}

void BM_LoadAllSample(benchmark::State& state) {
  const std::map<std::string, std::string> texts = SampleTexts();
  if (texts.empty()) {
    state.SkipWithError("no sample tables under data/Bundles/tables");
    return;
  }
  std::string root = (fs::temp_directory_path() / "tables-bench-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  RunSampleLoadAll(state, DataFolder() / "StreamingAssets", fs::path(root) / "persistent", texts);
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_LoadAllSample)->Unit(benchmark::kMicrosecond);

void BM_LoadAllSample10x(benchmark::State& state) {
  const std::map<std::string, std::string> sample = SampleTexts();
  if (sample.empty()) {
    state.SkipWithError("no sample tables under data/Bundles/tables");
    return;
  }
  std::string root = (fs::temp_directory_path() / "tables-bench-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  std::map<std::string, std::string> texts;
  fs::create_directories(fs::path(root) / "source" / "tables");
  for (const auto& [name, text] : sample) {
    texts[name] = Replicate(name, text, 10);
    std::ofstream(fs::path(root) / "source" / "tables" / (name + ".txt"), std::ios::binary) << texts[name];
  }
  const LogLevel previousLevel = Log::MinimumLevel();
  Log::SetMinimumLevel(LogLevel::Warning);
  const bool packed = AssetBundleWriter::Pack({fs::path(root) / "source", fs::path(root) / "streaming", 1});
  Log::SetMinimumLevel(previousLevel);
  if (!packed) {
    state.SkipWithError("cannot pack the bundle");
  } else {
    RunSampleLoadAll(state, fs::path(root) / "streaming", fs::path(root) / "persistent", texts);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_LoadAllSample10x)->Unit(benchmark::kMillisecond);

}  // namespace
