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
// A benchmark that cannot measure (a LoadAll that logs an error among them) is
// reported as an error, and the program then exits with status 1.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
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

// Set by Fail: any benchmark that could not measure makes the program exit non-zero.
bool gFailed = false;

void Fail(benchmark::State& state, const std::string& why) {
  gFailed = true;
  state.SkipWithError(why.c_str());
}

// Counts the errors logged while it lives and keeps the first one's text, so that a
// load that reports a bad table fails the benchmark instead of timing a partial load.
class LoadErrors {
 public:
  LoadErrors()
      : mSink(Log::AddSink([this](LogLevel level, const std::string& message) {
          if (level < LogLevel::Error) return;
          if (mCount++ == 0) mFirst = message;
        })) {}
  ~LoadErrors() { Log::RemoveSink(mSink); }
  LoadErrors(const LoadErrors&) = delete;
  LoadErrors& operator=(const LoadErrors&) = delete;

  // Fails the benchmark when an error was logged; true when none was.
  bool Check(benchmark::State& state) const {
    if (mCount == 0) return true;
    Fail(state, fmt::format("LoadAll logged {0} error(s), the first: {1}", mCount, mFirst));
    return false;
  }

 private:
  int mCount = 0;
  std::string mFirst;
  int mSink;
};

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
  if (BenchTable<0>::size() != static_cast<size_t>(state.range(0))) Fail(state, "rows missing");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadTable)->Arg(100)->Arg(10000)->Arg(100000);

void BM_LoadAll(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string root = (fs::temp_directory_path() / "tables-bench-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) {
    Fail(state, "cannot make a temporary folder");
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
    Fail(state, "cannot pack the bundle");
  } else {
    AppFolders::SetStreamingAssetsPath((fs::path(root) / "streaming").string());
    AppFolders::SetPersistentDataPath((fs::path(root) / "persistent").string());
    TableRegistry::Install({&TableRegistry::Make<BenchTable<0>>, &TableRegistry::Make<BenchTable<1>>,
                            &TableRegistry::Make<BenchTable<2>>, &TableRegistry::Make<BenchTable<3>>});
    {
      Engine engine;
      (void)GameObject::Create("Managers")->AddComponent<ABM>();
      ABM::StartUp();
      const LoadErrors errors;
      for (auto _ : state) Table::LoadAll();
      if (errors.Check(state) && BenchTable<3>::size() != static_cast<size_t>(rowsPerTable))
        Fail(state, "a table did not load");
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

// The repository's data folder.
fs::path DataFolder() { return fs::path(GAME_SOURCE_DIR) / "data"; }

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

// Rows (non-empty lines) of a text.
int64_t CountRows(std::string_view text) {
  int64_t rows = 0;
  TableReader::ForEachRow(
      text, true, [&rows](TableReader&) { ++rows; }, 1);
  return rows;
}

// A step that is the text's own row count (for keys that must run without a gap).
constexpr int64_t kByRowCount = -1;

// The columns that key each sample table's rows and the step by which a copy moves
// them so that its keys are fresh: copy c adds c x step (a text key gets "_c"
// appended). Each step exceeds the column's largest value, so no copy meets another.
// Tables not listed are list tables (they keep every row) or slot and grid tables
// (rows rewrite the same fixed slots): their rows are copied as they stand.
const std::map<std::string, std::vector<std::pair<size_t, int64_t>>, std::less<>>& FreshKeyColumns() {
  static const std::map<std::string, std::vector<std::pair<size_t, int64_t>>, std::less<>> columns = {
      {"AbilityData", {{0, 100000}}},
      {"AccountLevelData", {{0, 100}}},
      {"AlertEventData", {{0, 10}}},
      {"ArenaBotData", {{0, 100}}},
      {"AvatarData", {{0, 1000}}},
      {"BundleData", {{0, 10}}},
      {"CampaignCatalogData", {{0, 10}}},
      {"ChapterClearRewardData", {{0, 10000}}},
      {"ChapterData", {{0, 10000000}}},
      {"ChapterDialogueData", {{0, 10000}}},
      {"ChapterLayoutData", {{0, 10000000}}},
      {"ChapterLevelData", {{0, 10000000}}},
      {"ChapterLootData", {{0, 10000}}},
      {"ChapterMonsterData", {{0, 10000000}}},
      {"ChapterRewardData", {{0, 10}}},
      {"ClassData", {{0, 10}}},
      {"CommonTalentCostData", {{0, 100}}},
      {"ConstellationData", {{0, 100}}},
      {"DisparityBundleData", {{0, 10}}},
      {"DropData", {{0, 100}}},
      {"ExpeditionBoosterData", {{0, 10}}},
      {"ExploreEnemyData", {{0, 1000}}},
      {"FactionData", {{0, 10}, {2, 10}}},
      {"GearData", {{0, 1000000}}},
      {"GearFactionMappingData", {{1, 100000}}},
      {"GearVariantData", {{0, 100000}}},
      {"GoldBundleData", {{0, 10}}},
      {"GrowthGroupData", {{0, 1000}}},
      {"GuideData", {{0, 10000}}},
      {"GuildWarData", {{0, 10}}},
      {"LegionCatalogData", {{0, 10}}},
      {"LegionChapterData", {{0, 10000000}}},
      {"LegionEnemyBuffData", {{0, 10000000}}},
      {"LootData", {{0, 10}}},
      {"LootcrateData", {{0, 10}}},
      {"LootcrateKeyData", {{0, 10}}},
      {"MarketshopData", {{0, 1000}}},
      {"MaterialBundleData", {{0, 10}}},
      {"MerchantArenaData", {{0, 10}}},
      {"MerchantBlackMarketData", {{0, 10}}},
      {"MerchantGuildData", {{0, 10}}},
      {"MerchantLegionData", {{0, 10}}},
      {"MerchantRealmData", {{0, 10}}},
      {"MerchantSummonData", {{0, 10}}},
      {"MonthlyBundleData", {{0, 10}}},
      {"OverLimitData", {{0, 1000}}},
      {"PawnAttributeData", {{0, 100}}},
      {"PawnData", {{0, 1000}}},
      {"PawnHandbookData", {{0, 1000}}},
      {"PawnMergeData", {{0, 1000}}},
      {"PawnStrategyData", {{0, 10}}},
      {"PawnUpgradeData", {{0, 1000}}},
      {"PeriodicalBundleData", {{0, 10}}},
      {"QuestChainData", {{0, 10}}},
      {"QuestData", {{0, 10000}}},
      {"RealmEncounterData", {{0, 10000}}},
      {"RealmLevelData", {{0, kByRowCount}}},  // levels run from 1 without a gap
      {"RealmPassportBundleData", {{1, 10}}},
      {"RealmPassportData", {{0, 1000}}},
      {"RealmTutorData", {{0, 100000}}},
      {"SelectableProductChoicesData", {{0, 1000}}},
      {"SelectableProductsListData", {{0, 10}}},
      {"ShopBundlesVipPointData", {{0, 1}}},  // a text key: "_<copy>" is appended
      {"SkinReinforceData", {{0, 1000000}}},
      {"SkinshopBundleData", {{0, 100}}},
      {"SuitMapData", {{0, 100000}}},
      {"SummonPoolData", {{0, 100000}}},
      {"TalentData", {{0, 1000}}},
      {"TalentResetData", {{0, 10}}},
      {"TalentUpgradeData", {{0, 10}}},
      {"TeamStrategyOptionUnlockData", {{0, 10000}}},
      {"TemplateAbilityData", {{0, 100000}}},
      {"VipLevelData", {{0, 100}}},
      {"VipPrivilegeData", {{0, 100}}},
      {"XarenaBotData", {{0, 100}}},
      {"XarenaBotTeamData", {{0, 10000}}},
      {"XarenaMerchantData", {{0, 10}}},
      {"XarenaTierData", {{0, 10}}},
      {"XenoChapterData", {{0, 10000000}}},
      {"XenoChapterRewardData", {{0, 10}}},
      {"XenoData", {{0, 10}}},
  };
  return columns;
}

// Tables whose text is one structure rather than a run of rows (sections behind a
// "0" line, a chain of prerequisites): a second copy would not be a valid text, so
// the scaled set holds them once.
bool KeptOnce(std::string_view assetName) {
  static const std::set<std::string, std::less<>> once = {"EventEarlyAdopterData", "EventRoyalSupplyData",
                                                          "GuildChapterData"};
  return once.contains(assetName);
}

// The text repeated `times` times, copy c with its key columns moved by c x step.
// Every line is kept, short ones too (some tables read one-field lines).
std::string Replicate(std::string_view assetName, std::string_view text, int times) {
  if (KeptOnce(assetName)) return std::string(text);
  const auto found = FreshKeyColumns().find(assetName);
  const int64_t rowCount = CountRows(text);
  std::string out;
  for (int copy = 0; copy < times; ++copy) {
    TableReader reader(text, true);
    while (reader.NextLine()) {
      for (size_t i = 0; reader.HasMore(); ++i) {
        const std::string_view field = reader.Next();
        if (i > 0) out += ' ';
        int64_t step = 0;
        if (found != FreshKeyColumns().end()) {
          for (const auto& [column, by] : found->second) {
            if (column == i) step = by == kByRowCount ? rowCount : by;
          }
        }
        if (step == 0 || copy == 0) {
          out += field;
        } else if (int64_t value = 0; std::from_chars(field.data(), field.data() + field.size(), value).ptr ==
                                      field.data() + field.size()) {
          out += std::to_string(value + step * copy);
        } else {
          out += fmt::format("{0}_{1}", field, copy);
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
    {
      const LoadErrors errors;
      for (auto _ : state) Table::LoadAll();
      errors.Check(state);
    }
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
    Fail(state, "no sample tables under data/Bundles/tables");
    return;
  }
  std::string root = (fs::temp_directory_path() / "tables-bench-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) {
    Fail(state, "cannot make a temporary folder");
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
    Fail(state, "no sample tables under data/Bundles/tables");
    return;
  }
  std::string root = (fs::temp_directory_path() / "tables-bench-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) {
    Fail(state, "cannot make a temporary folder");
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
    Fail(state, "cannot pack the bundle");
  } else {
    RunSampleLoadAll(state, fs::path(root) / "streaming", fs::path(root) / "persistent", texts);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_LoadAllSample10x)->Unit(benchmark::kMillisecond);

}  // namespace

// The library's main, but the exit status says whether every benchmark measured.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return gFailed ? 1 : 0;
}
