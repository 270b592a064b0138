// Power rating speed: the hero list screens rate and sort a whole roster per refresh.
// - BM_RateAndSortHeroes: 300 owned heroes, each in a loadout of weapon, armour, a star
//   stone, an ultra and a passive, rated and sorted by power (items: heroes per second);
// - BM_SortGearByPower: 2,000 pieces of gear sorted by rating, each rated once per
//   sort (items: gear per second);
// - BM_SortGearRatingPerComparison: the same order with the rating recomputed inside
//   every comparison, the cost the cached ratings avoid.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GearRows.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "model/PowerRatingHelper.h"
#include "net/ServerReplication.h"
#include "tables/AbilityTable.h"
#include "tables/GearTable.h"
#include "tables/HarmonicTable.h"
#include "tables/PawnAttributeTable.h"
#include "tables/PawnTable.h"
#include "tables/StarStoneReinforceTable.h"
#include "tables/SuitMapTable.h"

namespace {

// Five pieces go to each hero, 1,500 in all, and a filler loop tops the roster up to kGear. Keep
// kGear at 5 * kHeroes or more, or the roster holds more gear than the gear benchmarks count as
// items.
constexpr int kHeroes = 300;
constexpr int kGear = 2000;

class Roster : public Wrapper::PlayerRoster {
 public:
  std::shared_ptr<Wrapper::Pawn> GetPawn(int32_t id) const override { return Find(mPawns, id); }
  std::shared_ptr<Wrapper::Gear> GetGear(int32_t id) const override { return Find(mGearById, id); }
  const GearList& gears() const override { return mGears; }

  std::map<int32_t, std::shared_ptr<Wrapper::Pawn>> mPawns;
  std::map<int32_t, std::shared_ptr<Wrapper::Gear>> mGearById;
  // Holds the same objects as mGearById, in the order they were added; AddGear fills both, so a
  // lookup and the list agree.
  GearList mGears;

 private:
  template <class Map>
  static typename Map::mapped_type Find(const Map& map, int32_t id) {
    const auto it = map.find(id);
    // An unknown id yields a null pointer, not an exception.
    return it == map.end() ? nullptr : it->second;
  }
};

// Five gear families in five rarities, each with a flat and a proportional ability; a
// suit of weapon and armour; a hero with an attribute curve over 100 levels.
class World {
 public:
  World() {
    AbilityTable().Load(bench::kAbilityRows, false);
    std::string gears;
    // A kind is its family plus its rarity, so 203 is family 200 in rarity 3; the equip and filler
    // code below relies on this numbering.
    for (int rarity = 1; rarity <= 5; ++rarity) {
      gears += bench::GearLine(100 + rarity, rarity, 1, 0, 0, {1, 2});
      gears += bench::GearLine(200 + rarity, rarity, 8, 0, 0, {3, 4});
      gears += bench::GearLine(300 + rarity, rarity, 9, 0, 1, {5, 0});
      gears += bench::GearLine(400 + rarity, rarity, 0, 0, 0, {0, 0});
      gears += bench::GearLine(500 + rarity, rarity, 0, 1, 0, {0, 0});
    }
    // Kinds 800 and 850 are referred to by the suit and harmonic rows below. No piece of either
    // kind enters the roster.
    gears += bench::GearLine(800, 1, 14, 2, 0, {3, 0}) + bench::GearLine(850, 1, 11, 0, 0, {5, 0});
    GearTable().Load(gears, false);
    // Only kinds 101 and 201 have suit rows, so of the heroes only those whose id is a multiple of
    // five wear both: id 10 gets rarity 1 and with it both kinds.
    SuitMapTable().Load("101 800\n201 800\n", false);
    HarmonicTable().Load("5 10 850 20 850 9999 0\n", false);
    StarStoneReinforceTable().Load("0 0 10\n1 0 20\n", false);
    std::string curve;
    for (int level = 1; level <= 100; ++level)
      curve += "1 " + std::to_string(level) + " " + std::to_string(100 * level) + " 10 20 5 5 5 5 0.1 0.5 0.05 0.2\n";
    PawnAttributeTable().Load(curve, false);
    PawnTable().Load(bench::kHeroRow, false);
    ServerReplication::PawnModule module;
    module.mAttributeScalePerRarity.fill(1.0f);
    ServerReplication::SetOfflineModules(module, ServerReplication::combatModule());
    // The roster is installed by address, so this World must stay in place until its destructor
    // installs null, which runs before mRoster is destroyed.
    Wrapper::PlayerRoster::Install(&mRoster);

    int32_t nextGear = 1;
    std::string n;
    for (int32_t id = 1; id <= kHeroes; ++id) {
      auto record = std::make_shared<DataStructure::PawnInstance>();
      record->mID = id;
      record->mKind = 40;
      record->mRarity = static_cast<int16_t>(5 + id % 5);
      // Levels run from 1 to 100, exactly the rows of the curve: id 99 gets level 100 and id 100
      // starts again at 1.
      record->mLevel = static_cast<int16_t>(1 + id % 100);
      auto pawn = std::make_shared<Wrapper::Pawn>(record);
      mRoster.mPawns[id] = pawn;
      auto lo = std::make_shared<DataStructure::PawnLoadoutInstance>();
      lo->mID = id;
      lo->mPawnID = id;
      auto loadout = std::make_shared<Wrapper::Loadout>(lo);
      pawn->AddLoadout(loadout);
      mHeroes.push_back(pawn);
      const int rarity = 1 + id % 5;
      // AddGear puts each piece in the roster before the loadout receives it. Hero 7 has rarity 3,
      // so it wears kinds 103, 203, 303, 403 and 503 under gear ids 31 to 35, all at level 8.
      for (int family : {100, 200, 300, 400, 500})
        loadout->EquipOrReplaceGear(AddGear(nextGear++, family + rarity, id), 0, n);
    }
    // Continues from the id after the last equipped piece. The remainder picks the family and the
    // quotient the rarity, so 25 consecutive ids cover all 25 kinds: id 1501 becomes kind 201.
    for (; nextGear <= kGear; ++nextGear)
      AddGear(nextGear, 100 * (1 + nextGear % 5) + 1 + (nextGear / 5) % 5, nextGear);
  }
  ~World() { Wrapper::PlayerRoster::Install(nullptr); }

  std::vector<std::shared_ptr<Wrapper::Pawn>> mHeroes;
  Roster mRoster;

 private:
  std::shared_ptr<Wrapper::Gear> AddGear(int32_t id, int32_t kind, int seed) {
    auto record = std::make_shared<DataStructure::GearInstance>();
    record->mID = id;
    record->mKind = kind;
    // The seed sets only the level, from 1 to 30; equipped pieces pass the hero's id, filler
    // pieces their own.
    record->mLevel = static_cast<int16_t>(1 + seed % 30);
    auto gear = std::make_shared<Wrapper::Gear>(record);
    mRoster.mGearById[id] = gear;
    mRoster.mGears.push_back(gear);
    return gear;
  }
};

World& TheWorld() {
  // Built on the first call and then shared by all three benchmarks. Each calls this before its
  // timing loop, so the setup is not measured, and each must leave the world's lists in their
  // original order.
  static World world;
  return world;
}

void BM_RateAndSortHeroes(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    // Sorting a copy gives every iteration the same starting order; sorting the list itself would
    // hand later iterations sorted input. The copy of the shared pointers is part of the measured
    // time.
    auto heroes = world.mHeroes;
    PowerRatingHelper::SortByPower(heroes);
    benchmark::DoNotOptimize(heroes.data());
  }
  state.SetItemsProcessed(state.iterations() * kHeroes);
}
BENCHMARK(BM_RateAndSortHeroes)->Unit(benchmark::kMicrosecond);

void BM_SortGearByPower(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    auto gears = world.mRoster.mGears;
    PowerRatingHelper::SortByPower(gears);
    benchmark::DoNotOptimize(gears.data());
  }
  state.SetItemsProcessed(state.iterations() * kGear);
}
BENCHMARK(BM_SortGearByPower)->Unit(benchmark::kMicrosecond);

void BM_SortGearRatingPerComparison(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    auto gears = world.mRoster.mGears;
    // Each comparison computes two ratings. Sorting 2,000 pieces takes on the order of 2,000 * 11
    // comparisons, so tens of thousands of ratings, against 2,000 when each piece is rated once.
    std::stable_sort(gears.begin(), gears.end(), [](const auto& l, const auto& r) {
      return PowerRatingHelper::GetPowerRatingOf(l.get(), true) < PowerRatingHelper::GetPowerRatingOf(r.get(), true);
    });
    benchmark::DoNotOptimize(gears.data());
  }
  state.SetItemsProcessed(state.iterations() * kGear);
}
BENCHMARK(BM_SortGearRatingPerComparison)->Unit(benchmark::kMicrosecond);

}  // namespace
