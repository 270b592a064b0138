// The expedition preview and the own leaderboard scores.
// - BM_ExpeditionPreview: LocalExpedition::CheckExpeditionDrops of an ongoing expedition
//   at the 720-checkpoint cap: the chapter description's seeded replay from the first
//   checkpoint, a third of it boosted, then the copy of the drops.
// - BM_OwnScoresRecompute: the roster and team battle power of 500 heroes (the sample
//   bundle's hero kinds, each hero with a main loadout of six pieces) after a gear
//   change, so every hero's gear score is computed again.
// - BM_OwnScoresUnchanged: the same scores when nothing they read changed: the hero
//   scores remembered since the last computation are reused.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnInstance.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PawnView.h"
#include "model/TeamInstance.h"
#include "net/ServerReplication.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/ExpeditionSample.h"
#include "state/LocalExpedition.h"
#include "state/LocalLeaderboard.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterDesc.h"
#include "tables/ChapterTable.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"

namespace {

constexpr int kHeroes = 500;
constexpr int kPiecesPerHero = 6;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_ExpeditionPreview(benchmark::State& state) {
  ChapterTable().Load(expedition_sample::ChapterRow(expedition_sample::kChapter, 0), false);
  ChapterTable::Get(expedition_sample::kChapter)->mDesc = std::make_shared<ChapterDesc>();
  ChapterTable::Get(expedition_sample::kChapter)->mDesc->Load(expedition_sample::Desc());
  const int64_t now = 1'700'000'000;
  DataStructure::ExpeditionInstance expedition;
  expedition.mChapter = expedition_sample::kChapter;
  expedition.mLevel = 120;
  expedition.mStatus = ExpeditionStatus::Ongoing;
  expedition.mCollectTime = now - 86'400;
  for (auto _ : state) {
    ++expedition.mSeed;
    auto drops = LocalExpedition::CheckExpeditionDrops(expedition, 4 * 3600, 0.5f, now);
    benchmark::DoNotOptimize(drops.data());
  }
  state.counters["checkpoints_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * LocalExpedition::maxAccumulatedCheckpoints,
                         benchmark::Counter::kIsRate);
  ChapterTable::Clear();
}
BENCHMARK(BM_ExpeditionPreview)->Unit(benchmark::kMicrosecond);

// 500 heroes over the sample hero kinds, each wearing a weapon and five armour pieces of
// growing level in its main loadout, and 10 teams of four.
class Roster {
 public:
  Roster() {
    Log::SetMinimumLevel(LogLevel::Warning);
    PawnTable().Load(ReadText(GAME_SOURCE_DIR "/data/Bundles/tables/PawnData.txt"), false);
    GearTable().Load(
        "100 5 1 0 0 0 0 1 2 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 null null icons icon models model\n"
        "101 3 8 0 0 0 0 1 2 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 null null icons icon models model\n",
        false);
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    std::vector<int32_t> kinds;
    for (const auto& [kind, row] : PawnTable::GetAll()) kinds.push_back(kind);
    for (int hero = 0; hero < kHeroes && !kinds.empty(); ++hero) {
      DataStructure::PawnInstance pi;
      pi.mID = hero + 1;
      pi.mKind = kinds[static_cast<std::size_t>(hero) % kinds.size()];
      pi.mRarity = static_cast<int16_t>(1 + hero % 5);
      pi.mLevel = static_cast<int16_t>(1 + hero % 100);
      pi.mLimitBreakCount = static_cast<int16_t>(hero % 3);
      (void)LocalPlayer::AddPawn(pi);
      DataStructure::PawnLoadoutInstance loadout;
      loadout.mPawnID = pi.mID;
      for (int slot = 0; slot < kPiecesPerHero; ++slot) {
        DataStructure::GearInstance gi;
        gi.mKind = slot == 0 ? 100 : 101;
        gi.mLevel = static_cast<int16_t>(1 + (hero + slot) % 40);
        gi.mQuality = static_cast<int16_t>(slot % 4);
        loadout.mGears[static_cast<std::size_t>(slot)] = LocalPlayer::AddGear(gi)->id();
      }
      (void)LocalPlayer::AddLoadout(loadout);
    }
    mOk = LocalPlayer::pawns().size() == static_cast<std::size_t>(kHeroes) && LocalPlayer::pawns()[0]->mainLoadout();
  }
  ~Roster() {
    LocalPlayer::Clear();
    LocalLeaderboard::Clear();
    GearTable::Clear();
    PawnTable().Load("", false);
  }
  bool ok() const { return mOk; }

 private:
  Engine mEngine;
  bool mOk = false;
};

int32_t OwnRosterScores() {
  return LocalLeaderboard::CalcScore(LeaderboardType::TotalBattlePower) +
         LocalLeaderboard::CalcScore(LeaderboardType::FactionRedScore);
}

void BM_OwnScoresRecompute(benchmark::State& state) {
  Roster roster;
  if (!roster.ok()) {
    state.SkipWithError("the roster was not built");
    return;
  }
  for (auto _ : state) {
    LocalLeaderboard::Clear();  // as after a change of gear: every remembered score is stale
    benchmark::DoNotOptimize(OwnRosterScores());
  }
  state.counters["heroes"] = kHeroes;
}
BENCHMARK(BM_OwnScoresRecompute)->Unit(benchmark::kMicrosecond);

void BM_OwnScoresUnchanged(benchmark::State& state) {
  Roster roster;
  if (!roster.ok()) {
    state.SkipWithError("the roster was not built");
    return;
  }
  benchmark::DoNotOptimize(OwnRosterScores());
  for (auto _ : state) benchmark::DoNotOptimize(OwnRosterScores());
  state.counters["heroes"] = kHeroes;
}
BENCHMARK(BM_OwnScoresUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
