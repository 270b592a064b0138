// The account cache's heroes, gear, loadouts and stacks as the server loads and changes
// them, the roster through which the views read them, the sync of changed loadouts,
// and what logout leaves of them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../model/ViewFixture.h"
#include "LocalPlayerTestWire.h"
#include "core/Events.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "model/ShardInstance.h"
#include "model/TeamInstance.h"
#include "net/NetReader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "support/RequestFixture.h"
#include "tables/GearFeedTable.h"
#include "tables/MerchType.h"
#include "tables/OverLimitTable.h"

namespace {

using wire::Hero;
using wire::Piece;
using wire::Set;
using wire::Team;

constexpr uint16_t kPlayerRosterPawnLoad = 48, kPawnAdd = 49, kPawnRemove = 50, kPlayerRosterPawnUpdate = 51;
constexpr uint16_t kPlayerRosterGearLoad = 60, kGearAdd = 61, kGearRemove = 62, kPlayerRosterGearUpdate = 63;
constexpr uint16_t kPlayerRosterTeamLoad = 84, kPlayerRosterLoadoutLoad = 92, kLoadoutAdd = 93, kLoadoutUpdateGear = 94;
constexpr uint16_t kShardLoad = 78, kShardUpdate = 79, kCrateLoad = 81, kCrateUpdate = 82;
constexpr uint16_t kKeyLoad = 1141, kKeyUpdate = 1142;
constexpr uint16_t kGuideStep = 5012;

// Gear kinds by type.
constexpr int32_t kPlayerRosterWeapon = 100, kPlayerRosterArmour = 101, kSkill = 200, kPlayerRosterGem = 300,
                  kSkin = 400, kJewel = 500;
constexpr int32_t kHeroKind = 7;

template <class T>
std::vector<int32_t> Ids(const std::vector<std::shared_ptr<T>>& list) {
  std::vector<int32_t> ids;
  for (const auto& item : list) ids.push_back(item ? item->id() : -1);
  return ids;
}

class LocalPlayerRosterTest : public RequestFixture, protected views::ViewTables {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    ClearTables();
    OverLimitTable().Load("", false);
    LoadGears({{.kind = kPlayerRosterWeapon, .type = 1},
               {.kind = kPlayerRosterArmour, .type = 8},
               {.kind = kSkill, .type = 0},
               {.kind = kPlayerRosterGem, .type = 9},
               {.kind = kSkin, .type = 13, .sub = kHeroKind},
               {.kind = kJewel, .type = 15}});
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::SetLeaderboardRefresh(
        [this](const Wrapper::Pawn* pawn) { mRefreshes.push_back(pawn ? pawn->id() : 0); });
  }
  void TearDown() override {
    LocalPlayer::SetLeaderboardRefresh(nullptr);
    LocalPlayer::Clear();
    OverLimitTable().Load("", false);
    ClearTables();
    RequestFixture::TearDown();
  }
  void Deliver(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }

  Engine mEngine;
  std::vector<int32_t> mRefreshes;  // hero ids of the leaderboard refreshes, 0 for none
};

TEST_F(LocalPlayerRosterTest, HeroLoadsAddEachHeroOnceAndTheRosterAnswersFromTheCache) {
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 1}, {.id = 2, .aidID = 77}}));
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 2}, {.id = 3}, {.id = 1}, {.id = 4}, {.id = 4}}));
  EXPECT_EQ(Ids(LocalPlayer::pawns()), (std::vector<int32_t>{1, 2, 3, 4}));

  const Wrapper::PlayerRoster& roster = Wrapper::PlayerRoster::current();
  EXPECT_EQ(roster.GetPawn(3), LocalPlayer::GetPawn(3));
  EXPECT_NE(roster.GetPawn(3), nullptr);
  EXPECT_EQ(roster.GetPawn(0), nullptr);
  EXPECT_EQ(LocalPlayer::GetPawn(int64_t{77}), LocalPlayer::GetPawn(2));
  EXPECT_EQ(LocalPlayer::GetPawn(int64_t{0}), nullptr);  // heroes not lent hold aid id 0
  EXPECT_EQ(LocalPlayer::NextPawnID(), 5);

  // PawnAdd does not check: a second hero 2 is appended, lookups keep finding the first.
  const auto first = LocalPlayer::GetPawn(2);
  Deliver(wire::Message(kPawnAdd, Hero{.id = 2}, Set{.id = 9, .pawn = 2}));
  EXPECT_EQ(Ids(LocalPlayer::pawns()), (std::vector<int32_t>{1, 2, 3, 4, 2}));
  EXPECT_EQ(LocalPlayer::GetPawn(2), first);
  EXPECT_TRUE(first->loadouts().empty());
  EXPECT_EQ(Ids(LocalPlayer::pawns().back()->loadouts()), (std::vector<int32_t>{9}));
  EXPECT_EQ(mRefreshes, (std::vector<int32_t>{2}));
}

// A count the frame cannot hold: the connection closes, nothing of the message is
// applied and nothing after it is handled.
TEST_F(LocalPlayerRosterTest, PawnLoadWhoseCountOverrunsItsFrameAppliesNothing) {
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 1}}));
  LogCapture log;
  TestFrame frame(kPlayerRosterPawnLoad);
  frame.I16(400);
  wire::Add(frame, Hero{.id = 2});
  wire::Add(frame, Hero{.id = 3});
  ASSERT_TRUE(wire::SendUntilClosed(*mClient, mWorld, frame, TestFrame(kGuideStep).I32(9).I32(9)));
  EXPECT_TRUE(log.Contains("Disconnect from "));
  EXPECT_EQ(Ids(LocalPlayer::pawns()), (std::vector<int32_t>{1}));
  EXPECT_EQ(LocalPlayer::accountInfo()->mGuideStep, 0);
}

// A hero update shorter than its values changes nothing of the hero.
TEST_F(LocalPlayerRosterTest, PawnUpdateAppliesItsValuesWholeOrNotAtAll) {
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 1, .rarity = 3}}));
  Deliver(TestFrame(kPlayerRosterPawnUpdate).I32(1).I16(5).I16(20).I32(300).I16(0).I16(1).I16(2).I16(3).I16(4).I16(2));
  const auto pawn = LocalPlayer::GetPawn(1);
  EXPECT_EQ(pawn->rarity(), 5);
  EXPECT_EQ(pawn->instance().mLevel, 20);
  EXPECT_EQ(pawn->limitBreakPoints(), (std::array<int16_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(pawn->awakeningTier(), 2);
  Deliver(TestFrame(kPlayerRosterPawnUpdate).I32(8).I16(5).I16(20).I32(300).I16(0).I16(1).I16(2).I16(3).I16(4).I16(2));
  EXPECT_EQ(mRefreshes, (std::vector<int32_t>{1, 0}));  // an unknown hero refreshes with none

  EXPECT_THROW(Deliver(TestFrame(kPlayerRosterPawnUpdate).I32(1).I16(9).I16(90).I32(1)), NetReadPastEnd);  // cut short
  EXPECT_EQ(pawn->rarity(), 5);
  EXPECT_EQ(pawn->instance().mLevel, 20);
}

// Main loadouts count their hero's equips (twice for a piece in two slots) and bind
// skills; templates do not; a loadout keeps to the heroes the roster held when it came.
TEST_F(LocalPlayerRosterTest, LoadoutsRegisterTheirGearWithTheHeroesAlreadyHeld) {
  Deliver(wire::Load<Piece>(kPlayerRosterGearLoad, {{10, kPlayerRosterWeapon},
                                                    {11, kSkill},
                                                    {12, kPlayerRosterGem},
                                                    {13, kPlayerRosterGem},
                                                    {14, kPlayerRosterArmour},
                                                    {15, kJewel},
                                                    {16, 999},  // no gear row: skipped
                                                    {10, kPlayerRosterArmour}}));
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 1}}));
  Deliver(wire::Load<Set>(kPlayerRosterLoadoutLoad, {{.id = 1, .pawn = 1, .type = 0, .gears = {10, 10, 11, 12, 55}},
                                                     {.id = 2, .pawn = 1, .type = 10, .gears = {13}},
                                                     {.id = 3, .pawn = 9, .type = 0, .gears = {14}}}));
  EXPECT_EQ(Ids(LocalPlayer::gears()), (std::vector<int32_t>{10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(LocalPlayer::GetGear(10)->type(), GearType::Weapon);  // the first piece 10 stayed

  const auto weapon = LocalPlayer::GetGear(10);
  EXPECT_EQ(weapon->equipPawnID(), 1);
  EXPECT_EQ(weapon->numEquipLoadout(), 2);
  EXPECT_EQ(LocalPlayer::GetGear(11)->exclusivePawn(), 1);
  EXPECT_EQ(LocalPlayer::GetGear(12)->equipPawnID(), 1);
  EXPECT_FALSE(LocalPlayer::GetGear(13)->hasEquipPawn());
  EXPECT_EQ(LocalPlayer::GetGear(14)->equipPawnID(), 9);

  const auto hero = LocalPlayer::GetPawn(1);
  EXPECT_EQ(Ids(hero->loadouts()), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(hero->mainLoadout()->id(), 1);
  EXPECT_EQ(Ids(LocalPlayer::loadouts()), (std::vector<int32_t>{1, 2, 3}));
  // Hero 9 comes after its loadout: the loadout stays without an owner.
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 9}}));
  EXPECT_TRUE(LocalPlayer::GetPawn(9)->loadouts().empty());
  // Gear that comes after the loadout naming it is not counted as worn.
  Deliver(wire::Message(kLoadoutAdd, Set{.id = 4, .pawn = 1, .type = 0, .gears = {18}}));
  Deliver(wire::Message(kGearAdd, Piece{18, kPlayerRosterGem}));
  EXPECT_FALSE(LocalPlayer::GetGear(18)->hasEquipPawn());

  EXPECT_EQ(LocalPlayer::AmountOfUnequippedGear(), 0);
  EXPECT_EQ(LocalPlayer::AmountOfUnequippedJewellery(), 1);
  EXPECT_EQ(LocalPlayer::AmountOfUnequippedGem(), 2);
  EXPECT_EQ(LocalPlayer::AmountOfSkillScroll(), 0);
  EXPECT_EQ(Ids(LocalPlayer::GetListOfLearnedSkills(1)), (std::vector<int32_t>{11}));
  EXPECT_TRUE(LocalPlayer::GetListOfLearnedSkills(0).empty());
  EXPECT_TRUE(LocalPlayer::PossessSuchKindGear(kJewel));
  EXPECT_FALSE(LocalPlayer::PossessSuchKindGear(kSkin));

  const Wrapper::PlayerRoster& roster = Wrapper::PlayerRoster::current();
  EXPECT_EQ(roster.GetLoadout(2), LocalPlayer::GetLoadout(2));
  EXPECT_EQ(&roster.gears(), &LocalPlayer::gears());
  EXPECT_EQ(roster.GetGear(12), LocalPlayer::GetGear(12));
}

// The removal's event sees the hero still held; then its loadouts release their gear and
// leave the cache, its team places empty with their presets kept, and the over-limit
// total loses its share.
TEST_F(LocalPlayerRosterTest, PawnRemoveReleasesGearLoadoutsAndTeamPlaces) {
  // Hero kind, step, level-cap gain, no fodder, no cost.
  OverLimitTable().Load("7 1 5 0 0\n7 2 10 0 0\n", false);
  Deliver(wire::Load<Piece>(kPlayerRosterGearLoad, {{10, kPlayerRosterWeapon}, {11, kSkill}}));
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 1, .kind = kHeroKind, .rarity = 10, .limitBreaks = 2},
                                                   {.id = 2, .kind = kHeroKind, .rarity = 9, .limitBreaks = 2},
                                                   {.id = 3, .kind = kHeroKind, .rarity = 10, .limitBreaks = 1}}));
  EXPECT_EQ(LocalPlayer::totalOverLimitLevelCap(), 15 + 5);
  Deliver(wire::Load<Set>(kPlayerRosterLoadoutLoad, {{.id = 1, .pawn = 1, .gears = {10, 10, 11}},
                                                     {.id = 2, .pawn = 1, .type = 10, .gears = {10}},
                                                     {.id = 3, .pawn = 2}}));
  Deliver(wire::Load<Team>(kPlayerRosterTeamLoad, {{3, {1, 2, 1, 0}, {1, 3, 2, 0}, {1, 2, 2, 0}}}));

  struct Listener {
    void OnRemove(Wrapper::Pawn* pawn) { sawHeld.push_back(pawn && LocalPlayer::GetPawn(pawn->id()).get() == pawn); }
    std::vector<bool> sawHeld;
  };
  const auto listener = std::make_shared<Listener>();
  const auto handler = Events::Subscribe(EventEnum::PawnRemove, listener, &Listener::OnRemove);

  Deliver(TestFrame(kPawnRemove).I32(1));
  Deliver(TestFrame(kPawnRemove).I32(42));  // not held: nothing
  Events::Unsubscribe(EventEnum::PawnRemove, handler);

  EXPECT_EQ(listener->sawHeld, (std::vector<bool>{true}));
  EXPECT_EQ(Ids(LocalPlayer::pawns()), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(Ids(LocalPlayer::loadouts()), (std::vector<int32_t>{3}));
  EXPECT_FALSE(LocalPlayer::GetGear(10)->hasEquipPawn());
  EXPECT_EQ(LocalPlayer::GetGear(11)->exclusivePawn(), 0);
  const auto& team = *LocalPlayer::GetTeam(3);
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{0, 2, 0, 0}));
  EXPECT_EQ(team.mLoadouts, (std::array<int32_t, 4>{0, 3, 0, 0}));
  EXPECT_EQ(team.mStrategyPreset, (std::array<int16_t, 4>{1, 2, 2, 0}));
  EXPECT_EQ(LocalPlayer::totalOverLimitLevelCap(), 5);
}

// A removed piece leaves its id in the slots that named it and marks them for a rebuild;
// updates reach the piece and the loadout slots without touching the wearer counts.
TEST_F(LocalPlayerRosterTest, GearRemoveAndUpdatesKeepLoadoutSlotsAndBookkeeping) {
  Deliver(wire::Load<Piece>(kPlayerRosterGearLoad, {{10, kPlayerRosterWeapon}, {11, kPlayerRosterWeapon}}));
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 1}}));
  Deliver(wire::Load<Set>(kPlayerRosterLoadoutLoad,
                          {{.id = 1, .pawn = 1, .gears = {10}}, {.id = 2, .pawn = 1, .type = 10}}));
  const auto main = LocalPlayer::GetLoadout(1);
  const auto other = LocalPlayer::GetLoadout(2);
  EXPECT_NE(main->weapon(), nullptr);
  (void)other->weapon();
  ASSERT_FALSE(main->gearDirty());

  Deliver(TestFrame(kGearRemove).I32(10));
  EXPECT_EQ(LocalPlayer::GetGear(10), nullptr);
  EXPECT_TRUE(main->gearDirty());
  EXPECT_FALSE(other->gearDirty());
  EXPECT_EQ(main->instance().mGears[0], 10);
  EXPECT_EQ(main->weapon(), nullptr);

  Deliver(
      wire::Message(kPlayerRosterGearUpdate, Piece{.id = 11, .kind = kPlayerRosterWeapon, .quality = 2, .level = 5}));
  EXPECT_EQ(LocalPlayer::GetGear(11)->level(), 5);
  EXPECT_EQ(LocalPlayer::GetGear(11)->quality(), 2);
  Deliver(wire::Message(kLoadoutUpdateGear, Set{.id = 1, .pawn = 1, .gears = {11}, .places = {3}}));
  EXPECT_EQ(main->instance().mGears[0], 11);
  EXPECT_EQ(main->gearPlaces()[0], 3);
  EXPECT_FALSE(LocalPlayer::GetGear(11)->hasEquipPawn());
  EXPECT_EQ(main->weapon(), LocalPlayer::GetGear(11));
  Deliver(wire::Message(kLoadoutUpdateGear, Set{.id = 77}));  // unknown: only the refresh
  EXPECT_EQ(mRefreshes, (std::vector<int32_t>{0, 0, 0}));

  // A second piece 11: lookups find the first; once it goes they find the second.
  Deliver(wire::Message(kGearAdd, Piece{.id = 11, .kind = kPlayerRosterArmour}));
  EXPECT_EQ(LocalPlayer::GetGear(11)->type(), GearType::Weapon);
  Deliver(TestFrame(kGearRemove).I32(11));
  ASSERT_NE(LocalPlayer::GetGear(11), nullptr);
  EXPECT_EQ(LocalPlayer::GetGear(11)->type(), GearType::Armor);
  Deliver(TestFrame(kGearRemove).I32(11));
  EXPECT_EQ(LocalPlayer::GetGear(11), nullptr);
  EXPECT_TRUE(LocalPlayer::gears().empty());
}

// One request per changed loadout, every mark cleared, one leaderboard refresh; with
// nothing changed nothing goes out.
TEST_F(LocalPlayerRosterTest, SyncLoadoutSendsEachChangedLoadoutOnce) {
  Deliver(wire::Load<Piece>(kPlayerRosterGearLoad, {{10, kPlayerRosterWeapon}}));
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 1}}));
  Deliver(wire::Load<Set>(kPlayerRosterLoadoutLoad,
                          {{.id = 1, .pawn = 1}, {.id = 2, .pawn = 1, .type = 10, .gears = {10, 4}}}));
  LocalPlayer::GetLoadout(2)->syncDirty(true);
  LocalPlayer::SyncLoadout();
  TestFrame expected(kLoadoutUpdateGear);
  expected.I32(2).I32(10);
  for (int i = 1; i < 20; ++i) expected.I32(0);  // gear 4 is not owned
  for (int i = 0; i < 20; ++i) expected.I16(0);
  EXPECT_EQ(NextFrameHex(), Hex(expected.bytes()));
  EXPECT_FALSE(LocalPlayer::GetLoadout(2)->syncDirty());
  EXPECT_EQ(mRefreshes, (std::vector<int32_t>{0}));

  LocalPlayer::SyncLoadout();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(mRefreshes, (std::vector<int32_t>{0}));
}

TEST_F(LocalPlayerRosterTest, LockedTeamsAndTheActiveTeamsHeroes) {
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 1}, {.id = 2}}));
  Deliver(wire::Load<Set>(kPlayerRosterLoadoutLoad, {{.id = 1, .pawn = 1}, {.id = 2, .pawn = 1, .type = 10}}));
  Deliver(wire::Load<Team>(kPlayerRosterTeamLoad, {{0, {1, 0, 99, 2}, {1, 0, 0, 0}},  // main loadout
                                                   {1, {0, 1, 0, 0}, {0, 2, 0, 0}},   // a template
                                                   {2, {99, 2, 0, 0}, {2, 7, 0, 0}},  // unknown hero, unknown loadout
                                                   {3, {1, 0, 0, 0}, {0, 0, 0, 0}}}));
  EXPECT_FALSE(LocalPlayer::IsLockedTeam(*LocalPlayer::GetTeam(0)));
  EXPECT_TRUE(LocalPlayer::IsLockedTeam(*LocalPlayer::GetTeam(1)));
  EXPECT_FALSE(LocalPlayer::IsLockedTeam(*LocalPlayer::GetTeam(2)));
  EXPECT_FALSE(LocalPlayer::IsLockedTeam(*LocalPlayer::GetTeam(3)));

  const auto team = LocalPlayer::pawnsInActiveTeam();
  EXPECT_EQ(team[0], LocalPlayer::GetPawn(1));
  EXPECT_EQ(team[1], nullptr);
  EXPECT_EQ(team[2], nullptr);
  EXPECT_EQ(team[3], LocalPlayer::GetPawn(2));
  const Wrapper::PlayerRoster& roster = Wrapper::PlayerRoster::current();
  EXPECT_EQ(Ids(roster.activeTeamPawns()), (std::vector<int32_t>{1, -1, -1, 2}));
  EXPECT_EQ(roster.GetActiveTeamLoadoutID(0), 1);
  EXPECT_EQ(roster.GetActiveTeamLoadoutID(4), 0);
  EXPECT_TRUE(LocalPlayer::GetPawn(2)->isInActiveTeam());
}

TEST_F(LocalPlayerRosterTest, SkinPreconditionNeedsTheHeroAndNoSkinYet) {
  Localization::Load(
      "skinshard_exchange_denied_not_possess_pawn=No hero\nskinshard_exchange_denied_already_possess_skin=Owned");
  std::string why = "stale";
  EXPECT_FALSE(LocalPlayer::SkinAcquirePreconditionMet(kPlayerRosterWeapon, &why));
  EXPECT_EQ(why, "");
  EXPECT_FALSE(LocalPlayer::SkinAcquirePreconditionMet(kSkin, &why));
  EXPECT_EQ(why, "No hero");
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 1, .kind = kHeroKind}}));
  EXPECT_TRUE(LocalPlayer::SkinAcquirePreconditionMet(kSkin, &why));
  EXPECT_EQ(why, "");
  Deliver(wire::Message(kGearAdd, Piece{5, kSkin}));
  EXPECT_FALSE(LocalPlayer::SkinAcquirePreconditionMet(kSkin, &why));
  EXPECT_EQ(why, "Owned");
  Localization::Load("");
}

// Loads append (a second load duplicates); updates give every stack of the key the new
// amount and keep its type and kind, or append the record.
TEST_F(LocalPlayerRosterTest, StackUpdatesReachEveryStackOfTheirKey) {
  TestFrame shards(kShardLoad);
  shards.I16(2).I32(1).I16(1001).I32(5).I32(3).I32(2).I16(1001).I32(5).I32(4);
  Deliver(shards);
  Deliver(TestFrame(kShardUpdate).I32(2).I16(1002).I32(9).I32(10));
  Deliver(TestFrame(kShardUpdate).I32(3).I16(1003).I32(8).I32(1));
  ASSERT_EQ(LocalPlayer::shards().size(), 3u);
  EXPECT_EQ(LocalPlayer::GetShard(1)->mAmount, 3);  // same kind, another stack
  EXPECT_EQ(LocalPlayer::GetShard(2)->mAmount, 10);
  EXPECT_EQ(LocalPlayer::GetShard(2)->mType, MerchType::PawnShard);
  EXPECT_EQ(LocalPlayer::GetShard(2)->mKind, 5);
  EXPECT_EQ(LocalPlayer::GetShard(3)->mType, MerchType::SkinShard);
  EXPECT_EQ(LocalPlayer::GetShard(3)->mKind, 8);

  Deliver(TestFrame(kCrateLoad).I16(1).I32(1).I32(2));
  Deliver(TestFrame(kCrateLoad).I16(1).I32(1).I32(2));
  Deliver(TestFrame(kCrateUpdate).I32(1).I32(0));
  ASSERT_EQ(LocalPlayer::lootcrates().size(), 2u);
  EXPECT_EQ(LocalPlayer::lootcrates()[1].mAmount, 0);
  ASSERT_NE(LocalPlayer::GetLootcrate(1), nullptr);
  EXPECT_EQ(LocalPlayer::GetLootcrate(1)->mAmount, 0);

  Deliver(TestFrame(kKeyLoad).I16(1).I32(4).I32(6));
  Deliver(TestFrame(kKeyUpdate).I32(5).I32(2));
  EXPECT_EQ(LocalPlayer::lootcrateKeys().size(), 2u);
  const Wrapper::PlayerRoster& roster = Wrapper::PlayerRoster::current();
  EXPECT_EQ(roster.GetStock(MerchType::LootcrateKey, 4), 6);
  EXPECT_EQ(roster.GetStock(MerchType::LootcrateKey, 5), 2);
  EXPECT_EQ(roster.GetStock(MerchType::Lootcrate, 9), 0);
}

// Logout empties the roster, the inventory, the loadouts and the stacks, so the next
// account sees nothing of the first one, the views included.
TEST_F(LocalPlayerRosterTest, LogoutLeavesNothingOfTheAccountForTheNext) {
  OverLimitTable().Load("7 1 5 0 0\n", false);
  Deliver(wire::Load<Piece>(kPlayerRosterGearLoad, {{10, kPlayerRosterWeapon}}));
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 1, .kind = kHeroKind, .rarity = 10, .limitBreaks = 1}}));
  Deliver(TestFrame(16).I16(3).I64(1));  // AccountLevelUpdate
  Deliver(TestFrame(16).I16(4).I64(1));
  ASSERT_EQ(LocalPlayer::totalOverLimitLevelCap(), 5);
  ASSERT_EQ(LocalPlayer::prevAccountLevel(), 3);
  Deliver(wire::Load<Set>(kPlayerRosterLoadoutLoad, {{.id = 1, .pawn = 1, .gears = {10}}}));
  Deliver(TestFrame(kCrateLoad).I16(1).I32(1).I32(2));
  Deliver(TestFrame(kKeyLoad).I16(1).I32(1).I32(2));
  Deliver(TestFrame(kShardLoad).I16(1).I32(1).I16(1001).I32(5).I32(3));

  LocalPlayer::Clear();
  EXPECT_TRUE(LocalPlayer::pawns().empty());
  EXPECT_TRUE(LocalPlayer::gears().empty());
  EXPECT_TRUE(LocalPlayer::loadouts().empty());
  EXPECT_TRUE(LocalPlayer::lootcrates().empty());
  EXPECT_TRUE(LocalPlayer::lootcrateKeys().empty());
  EXPECT_TRUE(LocalPlayer::shards().empty());
  EXPECT_EQ(LocalPlayer::totalOverLimitLevelCap(), 0);
  EXPECT_EQ(LocalPlayer::prevAccountLevel(), 0);
  const Wrapper::PlayerRoster& roster = Wrapper::PlayerRoster::current();
  EXPECT_EQ(roster.totalOverLimitLevelCap(), 0);
  EXPECT_EQ(roster.GetPawn(1), nullptr);
  EXPECT_EQ(roster.GetLoadout(1), nullptr);
  EXPECT_EQ(roster.GetStock(MerchType::Lootcrate, 1), 0);

  // The second account's hero 1 is its own: a duplicate check against the first
  // account's index would have dropped it.
  Deliver(wire::Load<Hero>(kPlayerRosterPawnLoad, {{.id = 1, .kind = 3}}));
  ASSERT_NE(LocalPlayer::GetPawn(1), nullptr);
  EXPECT_EQ(LocalPlayer::GetPawn(1)->kind(), 3);
  EXPECT_TRUE(LocalPlayer::GetPawn(1)->loadouts().empty());
}

}  // namespace

namespace {

// The roster answers the feed experience of the cached gear: idle weapons and armour
// by their feed rows, a skill scroll nothing.
TEST_F(LocalPlayerRosterTest, UseableResourceCountsTheCachedFeedGear) {
  GearFeedTable().Load("1 0 20\n", false);
  for (const auto& [id, kind] : {std::pair{1, kPlayerRosterWeapon}, {2, kPlayerRosterArmour}, {3, kSkill}}) {
    DataStructure::GearInstance gi;
    gi.mID = id;
    gi.mKind = kind;
    LocalPlayer::AddGear(gi);
  }
  EXPECT_EQ(Wrapper::PlayerRoster::current().UseableResource(1), 40);
  GearFeedTable::Clear();
}

}  // namespace
