// The map-mode hero, gear and loadout views as the caches make them from the server's
// messages: the season level and what scales with it, energy, the read-once recruit
// and acquisition flags, the Realm loadout rebuilt from the run's gear with its default
// weapon and replacements, the skin of the source hero, and the Explore and Maze map
// leaders.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../model/ViewFixture.h"
#include "CacheFixture.h"
#include "LocalPlayerTestWire.h"
#include "model/BattleStats.h"
#include "model/ExploreGearView.h"
#include "model/ExploreLoadoutView.h"
#include "model/ExplorePawnView.h"
#include "model/MapModeRoster.h"
#include "model/MazeGearView.h"
#include "model/MazeLoadoutView.h"
#include "model/MazePawnView.h"
#include "model/RealmGearView.h"
#include "model/RealmHelper.h"
#include "model/RealmLoadoutView.h"
#include "model/RealmPawnView.h"
#include "state/LocalExplore.h"
#include "state/LocalMaze.h"
#include "state/LocalRealm.h"

namespace {

constexpr uint16_t kRosterPawnAdd = 49, kRosterGearAdd = 61, kRosterLoadoutUpdate = 94;
constexpr uint16_t kPawnLoad = 182, kPawnUpdate = 183, kGearLoad = 184, kSaveStateUpdate = 1016;
constexpr int16_t kRecruited = 1, kDeath = 2;
// Gear kinds: weapons 100 (the hero row's default) and 101, core gem 300, common gem
// 301, passive skill 200, skin 400 of hero kind 7.
constexpr int32_t kDefaultWeapon = 100, kWeapon = 101, kCoreGem = 300, kGem = 301, kPassive = 200, kSkin = 400;

struct RunHero {
  int32_t id = 0;
  int32_t original = 0;
  int16_t order = -1;
  int16_t flags = kRecruited;
  int16_t lostEnergy = 0;
  int16_t rarity = 5;
  int16_t limitBreaks = 2;
  std::array<int16_t, 4> points{};
};

TestFrame RunHeroes(const std::vector<RunHero>& heroes) {
  TestFrame frame(kPawnLoad);
  frame.I16(static_cast<int16_t>(heroes.size()));
  for (const RunHero& h : heroes) {
    // The record's own level (60) is not the season level the views show.
    wire::Add(frame, wire::Hero{.id = h.id,
                                .kind = 7,
                                .rarity = h.rarity,
                                .limitBreaks = h.limitBreaks,
                                .level = 60,
                                .limitBreakPoints = h.points});
    frame.I32(h.original).I16(1).I16(1).I16(h.order).I16(h.flags).I16(h.lostEnergy).I32(0).I32(0).I32(0);
  }
  return frame;
}

struct RunGear {
  int32_t id = 0;
  int32_t kind = 0;
  int32_t wearer = 0;
  int16_t place = 0;
  int16_t obtain = 0;
};

TestFrame RunGears(const std::vector<RunGear>& gears) {
  TestFrame frame(kGearLoad);
  frame.I16(static_cast<int16_t>(gears.size()));
  for (const RunGear& g : gears)
    wire::Add(frame, wire::Piece{.id = g.id, .kind = g.kind}).I32(g.wearer).I16(g.place).I16(g.obtain);
  return frame;
}

TestFrame SeasonLevel(int16_t level) {
  TestFrame frame(kSaveStateUpdate);
  frame.I16(level).I32(0).I16(0).I16(1).I16(0).I16(0).I32(0).I32(0).I16(0).I16(0);
  return frame.I32(0).I32(0).I32(0).I32(0).I32(0).I16(0);
}

template <class T>
std::vector<int32_t> Ids(const T& list) {
  std::vector<int32_t> ids;
  for (const auto& item : list) ids.push_back(item ? item->id() : -1);
  return ids;
}

class MapModeHeroViewTest : public CacheFixture, protected views::ViewTables {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    ClearTables();
    LoadPawns({{.kind = 7, .defaultWeapon = kDefaultWeapon}});
    LoadGears({{.kind = kDefaultWeapon, .type = 1},
               {.kind = kWeapon, .type = 1},
               {.kind = kCoreGem, .type = 9, .sub = 0},
               {.kind = kGem, .type = 9, .sub = 1},
               {.kind = kPassive, .type = 0, .sub = 1},
               {.kind = kSkin, .type = 13, .sub = 7}});
    LocalRealm::ClearAll();
    Wake<LocalPlayer>();
    mRealm = Wake<LocalRealm>();
  }
  void TearDown() override {
    LocalRealm::ClearAll();
    LocalExplore::ClearAll();
    LocalMaze::Clear();
    LocalPlayer::Clear();
    ClearTables();
    CacheFixture::TearDown();
  }

  static RealmWrapper::Loadout& LoadoutOf(int32_t hero) {
    return static_cast<RealmWrapper::Loadout&>(*LocalRealm::GetPawn(hero)->loadout());
  }

  LocalRealm* mRealm = nullptr;
};

TEST_F(MapModeHeroViewTest, TheSeasonLevelScalesPointsStarStonePlacesAndEnergy) {
  Deliver(RunHeroes({{.id = 1, .lostEnergy = 100, .points = {5, 3, 1, 10}}}));
  const auto hero = LocalRealm::GetPawn(1);
  struct Case {
    int16_t level;
    std::array<int16_t, 4> points;
    int32_t gemLoad;
    int16_t maxEnergy;  // (5 x 5 + 2 x 2 + 25) x (level + 10)
  };
  for (const Case& c :
       {Case{0, {0, 0, 0, 0}, 0, 540}, Case{5, {1, 1, 0, 2}, 1, 810},
        Case{10, {2, 1, 0, 4}, 2, 1080},  // 3 x 0.4 = 1.2 shows 1
        Case{12, {2, 1, 0, 5}, 2, 1188},  // scaled by 0.48
        Case{13, {3, 2, 1, 5}, 2, 1242},  // 1 x 0.52 shows 1
        Case{20, {4, 2, 1, 8}, 4, 1620},  // 3 x 0.8 = 2.4 shows 2
        Case{25, {5, 3, 1, 10}, 5, 1890}, Case{30, {5, 3, 1, 10}, 6, 2160}, Case{41, {5, 3, 1, 10}, 6, 2754}}) {
    Deliver(SeasonLevel(c.level));
    EXPECT_EQ(hero->level(), c.level);
    EXPECT_EQ(hero->dispLevel(), c.level);
    EXPECT_EQ(hero->limitBreakPoints(), c.points) << "level " << c.level;
    EXPECT_EQ(hero->gemLoad(), c.gemLoad) << "level " << c.level;
    EXPECT_EQ(hero->maxEnergy(), c.maxEnergy) << "level " << c.level;
    EXPECT_EQ(hero->energy(), c.maxEnergy - 100);
  }
  EXPECT_EQ(hero->instance().mLimitBreakPoints, (std::array<int16_t, 4>{5, 3, 1, 10}));  // the record keeps its own
  EXPECT_EQ(hero->GemSlotUnlockLevel(-3), 0);
  EXPECT_EQ(hero->GemSlotUnlockLevel(0), 0);
  EXPECT_EQ(hero->GemSlotUnlockLevel(4), 20);
  // The rule the Explore and Maze heroes use gives the same capacities.
  EXPECT_EQ(RealmHelper::CalculateMaxEnergyOfPawn(5, 41, 2), 2754);
}

TEST_F(MapModeHeroViewTest, ADeadHeroHasNoEnergyUntilItIsRevived) {
  Deliver(SeasonLevel(10));
  Deliver(RunHeroes({{.id = 1, .order = 0, .flags = kRecruited | kDeath, .lostEnergy = 300}}));
  const auto hero = LocalRealm::GetPawn(1);
  EXPECT_FALSE(hero->alive());
  EXPECT_EQ(hero->energy(), 0);
  Deliver(TestFrame(kPawnUpdate).I32(1).I16(0).I16(kRecruited).I16(300));
  EXPECT_TRUE(hero->alive());
  EXPECT_EQ(hero->energy(), 1080 - 300);
  EXPECT_FALSE(hero->checkNewRecruit());  // recruited before and after
}

TEST_F(MapModeHeroViewTest, BattlesAddToTheRunCounters) {
  Deliver(RunHeroes({{.id = 1}}));
  const auto hero = LocalRealm::GetPawn(1);
  DataStructure::BattleStats stats;
  stats.mFinalBlows = 3;
  stats.mDamageDealt = 12.9f;
  hero->AccumulateStats(stats);
  stats.mDamageDealt = std::numeric_limits<float>::quiet_NaN();
  hero->AccumulateStats(stats);
  EXPECT_EQ(hero->battles(), 2);
  EXPECT_EQ(hero->kills(), 6);
  EXPECT_EQ(hero->damageDealt(), 12);  // truncated; NaN adds nothing
  stats.mDamageDealt = 1e12f;
  hero->AccumulateStats(stats);
  EXPECT_EQ(hero->damageDealt(), std::numeric_limits<int32_t>::max());  // held at the bound
}

TEST_F(MapModeHeroViewTest, ARealmLoadoutIsTheHerosRunGearAndOnlyThePartyIsTheTeam) {
  Deliver(RunHeroes({{.id = 1, .order = 0}, {.id = 2, .order = 1}, {.id = 3, .flags = 0}}));
  Deliver(RunGears({{.id = 10, .kind = kWeapon, .wearer = 1},
                    {.id = 11, .kind = kCoreGem, .wearer = 1},
                    {.id = 12, .kind = kGem, .wearer = 1, .place = 1},
                    {.id = 13, .kind = kPassive, .wearer = 1, .place = 1},
                    {.id = 14, .kind = kSkin, .wearer = 1},
                    {.id = 15, .kind = kGem, .wearer = 2, .place = 2},
                    {.id = 16, .kind = kWeapon}}));
  auto& loadout = LoadoutOf(1);
  EXPECT_EQ(loadout.pawn(), LocalRealm::GetPawn(1));
  EXPECT_EQ(Ids(std::vector(loadout.gears().begin(), loadout.gears().begin() + 6)),
            (std::vector<int32_t>{10, 11, 12, 13, 14, -1}));
  EXPECT_EQ(loadout.instance().mGearPlaces[2], 1);
  EXPECT_EQ(loadout.weapon()->id(), 10);
  EXPECT_EQ(loadout.coreGem()->id(), 11);
  EXPECT_EQ(Ids(loadout.gems()), (std::vector<int32_t>{11, 12, -1, -1, -1, -1}));
  EXPECT_EQ(loadout.passives()[1]->id(), 13);
  EXPECT_EQ(loadout.skin()->id(), 14);
  EXPECT_EQ(LocalRealm::GetGear(10)->exclusivePawn(), 1);  // worn gear is the wearer's own

  // A hero without a weapon holds its row's default weapon in its first free slot; the
  // run's gear list does not grow.
  auto& unarmed = LoadoutOf(2);
  ASSERT_EQ(Ids(std::vector(unarmed.gears().begin(), unarmed.gears().begin() + 3)), (std::vector<int32_t>{15, 0, -1}));
  const auto weapon = std::dynamic_pointer_cast<RealmWrapper::Gear>(unarmed.weapon());
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon, unarmed.gears()[1]);
  EXPECT_EQ(weapon->kind(), kDefaultWeapon);
  EXPECT_EQ(weapon->level(), 1);
  EXPECT_EQ(weapon->quality(), 0);
  EXPECT_EQ(unarmed.instance().mGears[1], 0);  // not written into the record
  EXPECT_EQ(LocalRealm::gears().size(), 7u);

  EXPECT_TRUE(LocalRealm::GetPawn(1)->isInActiveTeam());
  EXPECT_TRUE(LocalRealm::GetPawn(2)->isInActiveTeam());
  EXPECT_FALSE(LocalRealm::GetPawn(3)->isInActiveTeam());  // not recruited: not in the party
}

TEST_F(MapModeHeroViewTest, EquippingReplacesForTheRestOfTheRunAndWornOrReplacedGearStaysPut) {
  Deliver(RunHeroes({{.id = 1, .order = 0}, {.id = 2, .order = 1}}));
  Deliver(RunGears({{.id = 10, .kind = kWeapon, .wearer = 1},
                    {.id = 11, .kind = kCoreGem, .wearer = 1},
                    {.id = 16, .kind = kWeapon},
                    {.id = 17, .kind = kGem},
                    {.id = 18, .kind = kWeapon, .wearer = 2}}));
  auto& loadout = LoadoutOf(1);
  ASSERT_EQ(loadout.weapon()->id(), 10);

  loadout.EquipGear(LocalRealm::GetGear(16), 0);
  EXPECT_TRUE(LocalRealm::GetGear(10)->markedForRemoval());
  EXPECT_EQ(LocalRealm::GetGear(16)->equipPawnId(), 1);
  EXPECT_EQ(loadout.weapon()->id(), 16);
  EXPECT_FALSE(loadout.ContainsGear(10));  // still worn by hero 1 in the record, never slotted again
  EXPECT_TRUE(NothingSent());

  // Neither the replaced gear nor another hero's changes anything.
  loadout.EquipGear(LocalRealm::GetGear(10), 0);
  loadout.EquipGear(LocalRealm::GetGear(18), 0);
  EXPECT_FALSE(loadout.gearDirty());
  EXPECT_EQ(loadout.weapon()->id(), 16);
  EXPECT_EQ(LocalRealm::GetGear(18)->equipPawnId(), 2);
  EXPECT_FALSE(LocalRealm::GetGear(18)->markedForRemoval());

  // A common gem on the core gem's place replaces it, and the core gem is gone with it.
  loadout.EquipGear(LocalRealm::GetGear(17), 0);
  EXPECT_TRUE(LocalRealm::GetGear(11)->markedForRemoval());
  EXPECT_EQ(loadout.gems()[0]->id(), 17);
  EXPECT_EQ(loadout.coreGem(), nullptr);
}

TEST_F(MapModeHeroViewTest, OnlyTwentyOfAHerosRunGearAreSlotted) {
  Deliver(RunHeroes({{.id = 1}}));
  std::vector<RunGear> gears;
  for (int32_t i = 0; i < 22; ++i) gears.push_back({.id = 100 + i, .kind = kGem, .wearer = 1, .place = 1});
  Deliver(RunGears(gears));
  auto& loadout = LoadoutOf(1);
  EXPECT_EQ(loadout.gears().back()->id(), 119);  // the first read rebuilds the record too
  EXPECT_EQ(loadout.instance().mGears.front(), 100);
  EXPECT_EQ(loadout.instance().mGears.back(), 119);
  // No slot is left for the default weapon: it is the weapon without one.
  ASSERT_NE(loadout.weapon(), nullptr);
  EXPECT_EQ(loadout.weapon()->kind(), kDefaultWeapon);
  EXPECT_FALSE(loadout.ContainsGearOfKind(kDefaultWeapon));
}

TEST_F(MapModeHeroViewTest, TheShownSkinIsTheSourceHerosWhenFirstAsked) {
  Deliver(wire::Message(kRosterGearAdd, wire::Piece{.id = 5, .kind = kSkin}));
  Deliver(wire::Message(kRosterPawnAdd, wire::Hero{.id = 41, .kind = 7}, wire::Set{.id = 9, .pawn = 41, .gears = {5}}));
  Deliver(RunHeroes({{.id = 1, .original = 41}, {.id = 2, .original = 99}}));
  EXPECT_EQ(LocalRealm::GetPawn(1)->GetDisplaySkinKind(), kSkin);
  EXPECT_EQ(LocalRealm::GetPawn(2)->GetDisplaySkinKind(), 0);                    // no such roster hero
  Deliver(wire::Message(kRosterLoadoutUpdate, wire::Set{.id = 9, .pawn = 41}));  // the skin taken off
  EXPECT_EQ(LocalPlayer::GetPawn(41)->mainLoadout()->skin(), nullptr);
  EXPECT_EQ(LocalRealm::GetPawn(1)->GetDisplaySkinKind(), kSkin);
}

// Explore and Maze: the cache's map leader is a new view of the mode on every call, at
// the Realm season level, always in the team, holding only its default weapon.
TEST_F(MapModeHeroViewTest, TheExploreAndMazeLeadersAreFreshViewsWithOnlyTheirDefaultWeapon) {
  struct Mode {
    const char* name;
    std::function<std::shared_ptr<MapModeWrapper::Pawn>()> leader;
    std::function<bool(const Wrapper::Gear&)> ownGear;
  };
  const Mode modes[] = {
      {"Explore", [] { return LocalExplore::GetExploreLeader(); },
       [](const Wrapper::Gear& g) { return dynamic_cast<const ExploreWrapper::Gear*>(&g) != nullptr; }},
      {"Maze", [] { return LocalMaze::GetExploreLeader(); },
       [](const Wrapper::Gear& g) { return dynamic_cast<const MazeWrapper::Gear*>(&g) != nullptr; }},
  };
  Wake<LocalExplore>();
  Wake<LocalMaze>();
  for (const Mode& mode : modes) EXPECT_EQ(mode.leader(), nullptr) << mode.name;  // empty roster

  Deliver(wire::Message(kRosterPawnAdd, wire::Hero{.id = 41, .kind = 7, .rarity = 5, .limitBreaks = 1},
                        wire::Set{.id = 9, .pawn = 41}));
  Deliver(SeasonLevel(12));
  Deliver(RunGears({{.id = 10, .kind = kWeapon, .wearer = 1}}));  // a Realm gear of hero id 1
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    const auto leader = mode.leader();
    ASSERT_NE(leader, nullptr);
    EXPECT_NE(mode.leader(), leader);
    EXPECT_EQ(leader->id(), 1);
    EXPECT_EQ(leader->originalID(), 41);
    EXPECT_TRUE(leader->recruited());
    EXPECT_EQ(leader->level(), 12);
    EXPECT_EQ(leader->maxEnergy(), RealmHelper::CalculateMaxEnergyOfPawn(5, 12, 1));
    EXPECT_EQ(leader->energy(), leader->maxEnergy());
    EXPECT_TRUE(leader->isInActiveTeam());

    auto& loadout = *leader->loadout();
    const auto held = loadout.pawn();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->id(), 1);
    EXPECT_EQ(loadout.pawn(), held);  // asked once and kept
    ASSERT_NE(loadout.weapon(), nullptr);
    EXPECT_EQ(loadout.weapon()->kind(), kDefaultWeapon);
    EXPECT_TRUE(mode.ownGear(*loadout.weapon()));
    EXPECT_EQ(Ids(std::vector(loadout.gears().begin(), loadout.gears().begin() + 2)), (std::vector<int32_t>{0, -1}));
    EXPECT_EQ(loadout.instance().mGears, (std::array<int32_t, 20>{}));
  }
  EXPECT_EQ(LocalPlayer::pawns().front()->id(), 41);  // the roster is untouched
}

// A map-mode cache that wakes alone still gives its views the Realm season level.
TEST_F(MapModeHeroViewTest, AnExploreCacheWakingAloneInstallsTheMapModeRoster) {
  MapModeWrapper::MapModeRoster::Install(nullptr);
  Deliver(wire::Message(kRosterPawnAdd, wire::Hero{.id = 41, .kind = 7}, wire::Set{.id = 9, .pawn = 41}));
  LocalRealm::saveState().mLevel = 7;
  EXPECT_EQ(LocalExplore::GetExploreLeader()->level(), 0);
  Wake<LocalExplore>();
  EXPECT_EQ(LocalExplore::GetExploreLeader()->level(), 7);
}

}  // namespace
