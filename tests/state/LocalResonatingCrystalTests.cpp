// The resonating crystal cache: which slot holds which hero as slot records arrive, the
// account fields its messages set, the crystal's capacity and level, and the level the
// roster gives a hero in a slot.
#include "state/LocalResonatingCrystal.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "core/Events.h"
#include "model/PawnInstance.h"
#include "model/PlayerRoster.h"
#include "state/StateComponents.h"

namespace {

constexpr uint16_t kSetPawn = 3450, kRemovePawn = 3451, kResonatingCrystalAccelerate = 3452, kUnlock = 3453,
                   kInfoNotify = 3455, kTopPawns = 3456, kUpgrade = 3457;
// Byte offsets of the crystal module's values in the server configuration.
constexpr std::size_t kDefaultSlots = 516, kCrystalMinLevel = 542;

TestFrame Slot(uint16_t id, int32_t slot, int32_t pawn, int64_t resetTime = 0) {
  return std::move(TestFrame(id).I32(slot).I32(pawn).I64(resetTime));
}

TestFrame TopPawns(std::initializer_list<int32_t> ids) {
  TestFrame frame(kTopPawns);
  for (const int32_t id : ids) frame.I32(id);
  return frame;
}

class LocalResonatingCrystalTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    LocalResonatingCrystal::Clear();
    Wake<LocalPlayer>();
    mCache = Wake<LocalResonatingCrystal>();
  }
  void TearDown() override {
    LocalResonatingCrystal::Clear();
    LocalResonatingCrystal::screenRefresh = nullptr;
    LocalPlayer::Clear();
    CacheFixture::TearDown();
  }
  static void AddPawn(int32_t id, int16_t level) {
    DataStructure::PawnInstance pi;
    pi.mID = id;
    pi.mKind = 1;
    pi.mLevel = level;
    LocalPlayer::AddPawn(pi);
  }
  static const DataStructure::AccountInfo& account() { return LocalPlayerTestAccess::account(); }
  LocalResonatingCrystal* mCache = nullptr;
};

TEST_F(LocalResonatingCrystalTest, EachHeroIsListedUnderTheSlotThatHoldsIt) {
  int refreshes = 0;
  LocalResonatingCrystal::screenRefresh = [&refreshes] { ++refreshes; };
  Deliver(TestFrame(kInfoNotify).I32(2).I32(2).I32(1).I32(10).I64(0).I32(2).I32(11).I64(0));
  EXPECT_EQ(account().mResonatingCrystalSlot, 2);
  EXPECT_TRUE(LocalResonatingCrystal::IsPawnInCrystalSlot(10));
  EXPECT_TRUE(LocalResonatingCrystal::IsPawnInCrystalSlot(11));

  Deliver(Slot(kSetPawn, 2, 12, 500));  // slot 2 moves from hero 11 to hero 12
  EXPECT_FALSE(LocalResonatingCrystal::IsPawnInCrystalSlot(11));
  EXPECT_TRUE(LocalResonatingCrystal::IsPawnInCrystalSlot(12));
  ASSERT_NE(LocalResonatingCrystal::GetSlotInfo(2), nullptr);
  EXPECT_EQ(LocalResonatingCrystal::GetSlotInfo(2)->mLastResetTime, 500);

  Deliver(Slot(kRemovePawn, 1, 0));  // hero 10 leaves, nobody comes in
  EXPECT_FALSE(LocalResonatingCrystal::IsPawnInCrystalSlot(10));
  EXPECT_FALSE(LocalResonatingCrystal::IsPawnInCrystalSlot(0));
  EXPECT_EQ(LocalResonatingCrystal::GetSlotInfo(1)->mPawn, 0);

  // Hero 12 arrives in a new slot 3; slot 2 emptying afterwards leaves it listed there.
  Deliver(Slot(kSetPawn, 3, 12));
  Deliver(Slot(kResonatingCrystalAccelerate, 2, 0, 900));
  EXPECT_TRUE(LocalResonatingCrystal::IsPawnInCrystalSlot(12));
  EXPECT_EQ(LocalResonatingCrystal::Slots().size(), 3u);
  EXPECT_EQ(LocalResonatingCrystal::GetSlotInfo(4), nullptr);

  Deliver(TestFrame(kUnlock).I32(5));
  Deliver(TestFrame(kUpgrade).I32(77));
  EXPECT_EQ(account().mResonatingCrystalSlot, 5);
  EXPECT_EQ(account().mCrystalLevel, 77);
  EXPECT_EQ(refreshes, 7);

  // A slot list promising more records than it carries is rejected whole.
  EXPECT_TRUE(Rejects(*mCache, &LocalResonatingCrystal::HandleSlotInfoNotify,
                      TestFrame(kInfoNotify).I32(9).I32(3).I32(7).I32(70).I64(0)));
  EXPECT_TRUE(Rejects(*mCache, &LocalResonatingCrystal::HandleTopPawnsNotify, TestFrame(kTopPawns).I32(1).I32(2)));
  EXPECT_EQ(account().mResonatingCrystalSlot, 5);
  EXPECT_EQ(LocalResonatingCrystal::GetSlotInfo(7), nullptr);
  EXPECT_EQ(LocalResonatingCrystal::GetTopPawn(0), 0);

  Events::Invoke(EventEnum::Logout);
  EXPECT_TRUE(LocalResonatingCrystal::Slots().empty());
  EXPECT_FALSE(LocalResonatingCrystal::IsPawnInCrystalSlot(12));
}

TEST_F(LocalResonatingCrystalTest, CapacityAndLevelFollowTheTopHeroesUntilTheCrystalGrows) {
  SetConfiguration({{kDefaultSlots, 2}, {kCrystalMinLevel, 200}});
  AddPawn(5, 30);
  AddPawn(7, 25);
  AddPawn(9, 40);
  Deliver(TestFrame(kUnlock).I32(3));
  struct Case {
    const char* name;
    std::initializer_list<int32_t> top;
    int32_t crystalLevel;
    int32_t level;
    int32_t capacity;
  };
  const Case cases[] = {
      {"lowest top hero", {5, 7, 9, 8}, 10, 25, 5},  // hero 8 is not in the roster
      {"an empty top place", {5, 0, 7, 9}, 10, 1, 5},        {"no top hero in the roster", {50, 51, 52, 53}, 10, 1, 5},
      {"growing at the minimum", {5, 7, 9, 8}, 200, 200, 9}, {"growing", {5, 0, 7, 9}, 240, 240, 9},
  };
  for (const Case& c : cases) {
    Deliver(TopPawns(c.top));
    Deliver(TestFrame(kUpgrade).I32(c.crystalLevel));
    EXPECT_EQ(LocalResonatingCrystal::IsGrowing(), c.crystalLevel >= 200) << c.name;
    EXPECT_EQ(LocalResonatingCrystal::CrystalLevel(), c.level) << c.name;
    EXPECT_EQ(LocalResonatingCrystal::Capacity(), c.capacity) << c.name;
  }
  EXPECT_EQ(LocalResonatingCrystal::GetTopPawn(3), 9);
  for (const int32_t index : {4, -1}) EXPECT_EQ(LocalResonatingCrystal::GetTopPawn(index), 0) << index;
  EXPECT_TRUE(LocalResonatingCrystal::IsPawnInTopList(0));  // matches the empty place
  EXPECT_TRUE(LocalResonatingCrystal::IsPawnInCrystal(7));
  EXPECT_FALSE(LocalResonatingCrystal::IsPawnInCrystal(8));

  // The top heroes outlive a wake, not the session's logout step.
  Wake<LocalResonatingCrystal>();
  EXPECT_EQ(LocalResonatingCrystal::GetTopPawn(3), 9);
  ClearAccountCaches();
  EXPECT_EQ(LocalResonatingCrystal::GetTopPawn(3), 0);
}

// The roster gives a hero in a slot the crystal level; a top hero that also sits in a
// slot (a server fault) takes the level of the records, without asking the crystal again.
TEST_F(LocalResonatingCrystalTest, TheRosterGivesHeroesInASlotTheCrystalLevel) {
  SetConfiguration({{kCrystalMinLevel, 200}});
  AddPawn(5, 30);
  AddPawn(7, 25);
  AddPawn(20, 3);
  Deliver(TopPawns({5, 7, 5, 7}));
  Deliver(Slot(kSetPawn, 1, 20));
  Deliver(Slot(kSetPawn, 2, 5));
  const auto& roster = Wrapper::PlayerRoster::current();
  EXPECT_EQ(roster.CrystalLevelOf(20), 25);
  EXPECT_EQ(roster.CrystalLevelOf(5), 25);
  EXPECT_EQ(roster.CrystalLevelOf(7), std::nullopt);
}

}  // namespace
