// Attribute calculation speed: the hero screens recompute a hero's attributes on every
// change of equipment and list its attribute lines for the panel.
// - BM_HeroAttributes: one hero wearing 20 pieces (weapon, three armour pieces and an
//   amulet of one suit, six star stones of its faction that activate three harmonics,
//   skills, a skin and five more pieces), with three talents, refreshed from its base
//   attributes (items: heroes per second);
// - BM_PanelLines: the 22 attribute lines of the panel against a compared set in which
//   the weapon is replaced (items: lines per second).
// Each reports its heap allocations per item (a replaced operator new counts them): the
// calculation must not allocate per attribute.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "GearRows.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "net/ServerReplication.h"
#include "tables/AbilityTable.h"
#include "tables/GearTable.h"
#include "tables/HarmonicTable.h"
#include "tables/PawnAttributeTable.h"
#include "tables/PawnTable.h"
#include "tables/StarStoneReinforceTable.h"
#include "tables/SuitMapTable.h"

namespace {

using GearList = PawnAttributeAggregator::GearList;

using bench::AllocationCount;

// A gear row of rarity 3 for class 2 with up to three abilities.
std::string GearLine(int kind, int type, int sub, int faction, int a0, int a1, int a2) {
  return bench::GearLine(kind, 3, type, sub, faction, {a0, a1, a2}, "1 2");
}

class World {
 public:
  World() {
    AbilityTable().Load(std::string(bench::kAbilityRows) +
                            "6 1 0 25 0.01 0.03 0 0 0 0 m 0 n d f 0 1 0 0 0 0\n"    // critical rate
                            "7 2 0 1 0.1 0.2 0 0 0 0 m 0 n d f 0 1 0 0 0 0\n"       // vitality +10 to +20 %
                            "8 1 0 3 5 15 0 0 0 0 m 0 n d f 0 1 0 0 0 0\n"          // strength
                            "9 1 0 1105 0.05 0.1 0 0 0 0 m 0 n d f 0 1 0 0 0 0\n",  // heal receive
                        false);
    std::string gears = GearLine(101, 1, 0, 0, 1, 2, 6) + GearLine(102, 1, 0, 0, 1, 0, 0);
    for (int sub = 0; sub < 3; ++sub) gears += GearLine(201 + sub, 8, sub, 0, 3, 4, 5);
    gears += GearLine(251, 15, 0, 0, 6, 9, 0);
    for (int sub = 0; sub < 6; ++sub) gears += GearLine(301 + sub, 9, sub, 1, 5, 8, 6);
    gears += GearLine(401, 0, 0, 0, 0, 0, 0) + GearLine(402, 0, 1, 0, 0, 0, 0) + GearLine(403, 0, 1, 0, 0, 0, 0);
    gears += GearLine(501, 13, 40, 0, 5, 0, 0);
    for (int i = 0; i < 5; ++i) gears += GearLine(601 + i, 16, 0, 0, 8, 9, 0);
    for (int i = 0; i < 3; ++i) gears += GearLine(701 + i, 12, 0, 0, 7, 8, 9);
    gears += GearLine(800, 14, 2, 0, 3, 2, 7) + GearLine(851, 11, 0, 0, 5, 8, 0) + GearLine(852, 11, 0, 0, 3, 0, 0) +
             GearLine(853, 11, 0, 0, 2, 6, 0);
    GearTable().Load(gears, false);
    SuitMapTable().Load("101 800\n201 800\n202 800\n203 800\n", false);
    HarmonicTable().Load("5 10 851 30 852 60 853\n", false);
    StarStoneReinforceTable().Load("0 0 0\n1 0 2\n2 0 4\n3 0 6\n4 0 8\n5 0 10\n", false);
    PawnAttributeTable().Load("1 1 1000 100 140 50 40 30 20 0.1 0.5 0.05 0.2\n", false);
    PawnTable().Load(bench::kHeroRow, false);
    ServerReplication::PawnModule module;
    module.mAttributeScalePerRarity.fill(1.0f);
    ServerReplication::SetOfflineModules(module, ServerReplication::combatModule());
    std::string titles;
    for (int i = 0; i < 22; ++i) titles += TextFormat::Format("pawn_attribute_{0}_abbrev=Attribute {0}\n", i);
    Localization::Load(titles);

    auto record = std::make_shared<DataStructure::PawnInstance>();
    record->mID = 1;
    record->mKind = 40;
    record->mRarity = 9;
    record->mLevel = 1;
    mHero = std::make_shared<Wrapper::Pawn>(record);
    int32_t id = 1;
    const auto add = [&](int32_t kind, int16_t quality) {
      auto gi = std::make_shared<DataStructure::GearInstance>();
      gi->mID = id++;
      gi->mKind = kind;
      gi->mLevel = 20;
      gi->mQuality = quality;
      mWorn.push_back(std::make_shared<Wrapper::Gear>(gi));
    };
    add(101, 0);
    for (int sub = 0; sub < 3; ++sub) add(201 + sub, 0);
    add(251, 0);
    for (int sub = 0; sub < 6; ++sub) add(301 + sub, 5);  // boost 10 each: 60, all three harmonics
    for (int kind : {401, 402, 403, 501}) add(kind, 0);
    for (int i = 0; i < 5; ++i) add(601 + i, 0);
    for (int i = 0; i < 3; ++i) {
      auto gi = std::make_shared<DataStructure::GearInstance>();
      gi->mKind = 701 + i;
      gi->mLevel = 5;
      mTalents.push_back(std::make_shared<Wrapper::Gear>(gi));
    }
    auto weapon = std::make_shared<DataStructure::GearInstance>();
    weapon->mID = 99;
    weapon->mKind = 102;
    weapon->mLevel = 20;
    mBetterWeapon = std::make_shared<Wrapper::Gear>(weapon);
  }

  std::shared_ptr<Wrapper::Pawn> mHero;
  GearList mWorn;  // 20 pieces
  GearList mTalents;
  std::shared_ptr<Wrapper::Gear> mBetterWeapon;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_HeroAttributes(benchmark::State& state) {
  World& world = TheWorld();
  PawnAttributeAggregator aggregator(world.mHero, &world.mTalents);
  aggregator.AddEquipGear(world.mWorn);
  aggregator.RefreshEquipGearAttributes(true);  // warm
  {
    AllocationCount count(state, "allocs_per_hero", 1);
    for (auto _ : state) {
      aggregator.RefreshEquipGearAttributes(true);
      benchmark::DoNotOptimize(aggregator.attributes().mMaxHitpoints);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeroAttributes);

void BM_PanelLines(benchmark::State& state) {
  World& world = TheWorld();
  PawnAttributeAggregator aggregator(world.mHero, &world.mTalents);
  aggregator.AddEquipGear(world.mWorn);
  aggregator.RefreshEquipGearAttributes(true);
  aggregator.CopyCompareGearFromEquipGear();
  aggregator.ReplaceCompareGear(world.mBetterWeapon);
  aggregator.RefreshCompareGearAttributes(true);
  std::string title, value;
  title.reserve(64);
  value.reserve(64);
  constexpr int kLines = 22;
  {
    AllocationCount count(state, "allocs_per_line", kLines);
    for (auto _ : state) {
      aggregator.BeginGettingAttributeString(true, false, {}, true);
      while (aggregator.NextAttributeString(title, value)) benchmark::DoNotOptimize(value.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PanelLines);

}  // namespace
