// The account cache's fetters, aid slots and handbook, its item list and counters, and
// the records kept per key: what each message stores, the indexes out of range that
// skip their change, and the bodies cut short that store nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "LocalPlayerTestWire.h"
#include "core/Events.h"
#include "model/FetterGroupInstance.h"
#include "model/GuildChapterReward.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PawnView.h"
#include "model/PlayerApplication.h"
#include "model/RangingHistory.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "tables/PawnFetterTable.h"

namespace {

constexpr uint16_t kPlayerRecordsPawnLoad = 48, kFetterLoad = 1181, kFetterNotify = 1184, kAidOwnerNotify = 1195;
constexpr uint16_t kHandbookLoad = 5004, kHandbookUpdate = 5005, kTicketRefresh = 1167, kPawnExp = 2260;
constexpr uint16_t kChapterProgression = 2261, kIdleRewardTime = 2263, kChallengeTower = 5013;
constexpr uint16_t kItemLoad = 5007, kItemAmount = 5008, kReceiveItems = 5016, kApplicationLoad = 3023;
constexpr uint16_t kChapterRewardLoad = 3046, kChapterRewardUpdate = 3047, kRangingHistory = 3044;

struct Place {
  int64_t aid = 0;
  int32_t kind = 0;
  int32_t id = 0;
  int16_t rarity = 0;
  int16_t level = 0;
};

TestFrame& AddGroup(TestFrame& f, int32_t kind, int16_t step, const std::array<Place, 3>& places) {
  f.I32(kind).I16(step);
  for (const Place& p : places) f.I64(p.aid).I32(p.kind).I32(p.id).I16(p.rarity).I16(p.level);
  return f;
}

class LocalPlayerRecordsTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    (void)Wake<LocalPlayer>();
  }
  void TearDown() override {
    LocalPlayer::SetFetterScreenRedraw(nullptr);
    LocalPlayer::SetTicketRefreshListener(nullptr);
    LocalPlayer::SetReceivedItemsPresenter(nullptr);
    LocalPlayer::Clear();
    LocalPlayerTestAccess::rangingHistory().clear();
    LocalPlayerTestAccess::guildChapterRecords().clear();
    PawnFetterTable::Clear();
    CacheFixture::TearDown();
  }
  static const DataStructure::FetterGroupInstance& Group(int32_t kind) {
    const auto* group = LocalPlayer::GetFetterGroup(kind);
    EXPECT_NE(group, nullptr) << kind;
    static const DataStructure::FetterGroupInstance kNone;
    return group ? *group : kNone;
  }
};

TEST_F(LocalPlayerRecordsTest, FetterMessagesLoadClearAndReplaceGroupsAndEveryOneRedrawsTheScreen) {
  int redraws = 0;
  LocalPlayer::SetFetterScreenRedraw([&] { ++redraws; });
  TestFrame load(kFetterLoad);
  load.I64(1).I64(2).I64(0).I64(4).I16(2);
  AddGroup(load, 30, 1, {Place{11, 7, 101, 3, 10}, Place{12, 8, 102, 4, 20}, Place{}});
  AddGroup(load, 31, 0, {});
  Deliver(load);
  EXPECT_EQ(LocalPlayer::aidList(), (std::array<int64_t, 4>{1, 2, 0, 4}));
  ASSERT_EQ(LocalPlayer::fetterGroup().size(), 2u);

  // Change 1 clears one place; for a fetter not held it changes nothing; a place out of
  // range is skipped with a warning. Each still redraws.
  LogCapture log;
  Deliver(TestFrame(kFetterNotify).I16(1).I32(30).I16(1).I64(0));
  Deliver(TestFrame(kFetterNotify).I16(1).I32(99).I16(0).I64(0));
  Deliver(TestFrame(kFetterNotify).I16(1).I32(30).I16(3).I64(0));
  EXPECT_TRUE(log.Contains("out of range"));
  EXPECT_EQ(Group(30).mPawn[1].mPawnAidID, 0);
  EXPECT_EQ(Group(30).mPawn[1].mPawnKind, 0);
  EXPECT_EQ(Group(30).mPawn[0].mPawnAidID, 11);

  // Change 2 replaces the header's group whole, its kind included; an unknown kind appends.
  TestFrame replace(kFetterNotify);
  replace.I16(2).I32(31).I16(0);
  AddGroup(replace, 32, 2, {Place{21, 9, 103, 5, 30}, Place{}, Place{}});
  Deliver(replace);
  EXPECT_EQ(LocalPlayer::GetFetterGroup(31), nullptr);
  EXPECT_EQ(Group(32).mApplyStep, 2);
  EXPECT_EQ(Group(32).mPawn[0].mPawnRarity, 5);
  TestFrame append(kFetterNotify);
  append.I16(2).I32(40).I16(0);
  AddGroup(append, 40, 1, {});
  Deliver(append);
  Deliver(TestFrame(kFetterNotify).I16(7).I32(30).I16(0));  // unknown change: nothing read
  EXPECT_EQ(LocalPlayer::fetterGroup().size(), 3u);
  EXPECT_EQ(redraws, 6);

  // A load whose count overruns its body closes the connection and stores neither the
  // aid ids nor a group.
  ASSERT_TRUE(wire::SendUntilClosed(*mClient, mWorld, TestFrame(kFetterLoad).I64(9).I64(9).I64(9).I64(9).I16(1).I32(50),
                                    TestFrame(kChallengeTower).I32(9)));
  EXPECT_EQ(LocalPlayer::aidList(), (std::array<int64_t, 4>{1, 2, 0, 4}));
  EXPECT_EQ(LocalPlayer::fetterGroup().size(), 3u);
  EXPECT_EQ(LocalPlayer::accountInfo()->mChallengeTower, 0);

  Events::Invoke(EventEnum::Logout);
  LocalPlayer::Clear();
  EXPECT_TRUE(LocalPlayer::fetterGroup().empty());
  EXPECT_EQ(LocalPlayer::aidList(), (std::array<int64_t, 4>{}));
}

TEST_F(LocalPlayerRecordsTest, AnAidSlotTakesItsAidIdAndTheOwnHeroToo) {
  Deliver(wire::Load<wire::Hero>(kPlayerRecordsPawnLoad, {{.id = 5, .aidID = 0}}));
  Deliver(TestFrame(kAidOwnerNotify).I16(2).I32(5).I64(900));
  Deliver(TestFrame(kAidOwnerNotify).I16(3).I32(77).I64(901));  // a hero the roster lacks: the slot still
  EXPECT_EQ(LocalPlayer::aidList(), (std::array<int64_t, 4>{0, 0, 900, 901}));
  EXPECT_EQ(LocalPlayer::GetPawn(5)->aidID(), 900);
  LogCapture log;
  for (int16_t slot : {int16_t{4}, int16_t{-1}}) Deliver(TestFrame(kAidOwnerNotify).I16(slot).I32(5).I64(902));
  EXPECT_TRUE(log.Contains("aid slot 4 is out of range"));
  EXPECT_EQ(LocalPlayer::GetPawn(5)->aidID(), 900);  // skipped whole
  EXPECT_EQ(LocalPlayer::aidList(), (std::array<int64_t, 4>{0, 0, 900, 901}));
}

TEST_F(LocalPlayerRecordsTest, HandbookRecordsReplaceTheirKindAndTheRewardMarkSticksToHeldKinds) {
  Deliver(TestFrame(kHandbookLoad).I16(2).I32(7).I16(1).I16(0).I32(2).I32(8).I16(1).I16(0).I32(1));
  Deliver(TestFrame(kHandbookUpdate).I32(7).I16(1).I16(0).I32(3));
  ASSERT_EQ(LocalPlayer::pawnHandbook().size(), 2u);
  EXPECT_EQ(LocalPlayer::pawnHandbook().at(7).mTotalNum, 3);
  EXPECT_TRUE(LocalPlayer::HasPawn(8));
  LocalPlayer::SetPawnHandbookGotReward(8);
  LocalPlayer::SetPawnHandbookGotReward(9);  // not held: nothing
  EXPECT_EQ(LocalPlayer::pawnHandbook().at(8).mReward, 1);
  EXPECT_FALSE(LocalPlayer::pawnHandbook().contains(9));
}

// A fetter row needing kinds 7, 0 and 8 at its places, with rarity steps 4 and 6.
// Fetter 30 needs kinds 7, none and 8 at its places, with rarity steps 4, 6 and 9.
TEST_F(LocalPlayerRecordsTest, ABetterFetterHeroCrossesARarityStepAboveThePlacedOne) {
  PawnFetterTable().Load(
      "30 7 0 0 0 0 0 8 0 0 4 1 0 6 2 0 9 3 0 1 list set\n"
      "31 7 0 0 0 0 0 0 0 0 6 1 0 9 2 0 9 3 0 1 list set",
      false);
  const auto row = PawnFetterTable::Get(30);
  ASSERT_NE(row, nullptr);
  // Hero 1 (kind 7, rarity 3, aid 11) is placed; hero 2 of the same kind is owned.
  struct Case {
    int16_t ownedRarity;
    bool better;
  };
  for (const Case c : {Case{3, false}, Case{4, true}, Case{5, true}, Case{9, true}}) {
    LocalPlayer::Clear();
    Deliver(wire::Load<wire::Hero>(
        kPlayerRecordsPawnLoad,
        {{.id = 1, .kind = 7, .rarity = 3, .aidID = 11}, {.id = 2, .kind = 7, .rarity = c.ownedRarity, .aidID = 12}}));
    DataStructure::FetterGroupInstance group;
    group.mKind = 30;
    group.mPawn[0] = {11, 7, 1, 3, 1};
    EXPECT_EQ(LocalPlayer::HasBetterFetterPawn(row.get(), 0, &group), c.better) << c.ownedRarity;
  }
  // A row whose steps lie above the owned rarity: nothing to gain from 5 over 3 at steps
  // 6 and 9 only.
  LocalPlayer::Clear();
  Deliver(wire::Load<wire::Hero>(kPlayerRecordsPawnLoad, {{.id = 1, .kind = 7, .rarity = 3, .aidID = 11},
                                                          {.id = 2, .kind = 7, .rarity = 5, .aidID = 12}}));
  DataStructure::FetterGroupInstance placed;
  placed.mPawn[0] = {11, 7, 1, 3, 1};
  EXPECT_FALSE(LocalPlayer::HasBetterFetterPawn(PawnFetterTable::Get(31).get(), 0, &placed));

  // Only the placed hero itself owned: false; an empty place or no group: true; no hero
  // needed, no row, a place out of range: false.
  LocalPlayer::Clear();
  Deliver(wire::Load<wire::Hero>(kPlayerRecordsPawnLoad, {{.id = 1, .kind = 7, .rarity = 9, .aidID = 11}}));
  placed.mPawn[0].mPawnRarity = 3;
  EXPECT_FALSE(LocalPlayer::HasBetterFetterPawn(row.get(), 0, &placed));
  EXPECT_TRUE(LocalPlayer::HasBetterFetterPawn(row.get(), 0, nullptr));
  placed.mPawn[0].Clear();
  EXPECT_TRUE(LocalPlayer::HasBetterFetterPawn(row.get(), 0, &placed));
  EXPECT_FALSE(LocalPlayer::HasBetterFetterPawn(row.get(), 1, nullptr));
  EXPECT_FALSE(LocalPlayer::HasBetterFetterPawn(row.get(), 2, nullptr));  // kind 8 not owned
  EXPECT_FALSE(LocalPlayer::HasBetterFetterPawn(nullptr, 0, nullptr));
  EXPECT_FALSE(LocalPlayer::HasBetterFetterPawn(row.get(), 3, nullptr));
}

TEST_F(LocalPlayerRecordsTest, CountersFollowTheirMessages) {
  int ticketRefreshes = 0;
  LocalPlayer::SetTicketRefreshListener([&] { ++ticketRefreshes; });
  std::vector<std::string> events;
  Deliver(TestFrame(kTicketRefresh).I16(3).I16(4).I16(1).I16(2).I16(5).I64(1700000900));
  Deliver(TestFrame(kPawnExp).I64(123456789012));
  Deliver(TestFrame(kChapterProgression).I32(1020));
  Deliver(TestFrame(kChallengeTower).I32(33));
  const auto& a = *LocalPlayer::accountInfo();
  EXPECT_EQ(a.mParalogueTicketCount, 3);
  EXPECT_EQ(a.mRealmTicketCount, 4);
  EXPECT_EQ(a.mParalogueTicketPurchaseCount, 1);
  EXPECT_EQ(a.mRealmTicketPurchaseCount, 2);
  EXPECT_EQ(a.mUsedTicketRecord, 5);
  EXPECT_EQ(a.mRefreshTicketTimeStamp, 1700000900);
  EXPECT_EQ(ticketRefreshes, 1);
  EXPECT_EQ(a.mPawnExp, 123456789012);
  EXPECT_EQ(a.mCurrentChapter, 1020);
  EXPECT_EQ(a.mChallengeTower, 33);

  // The idle reward time raises its event each time, changed or not.
  struct Listener {
    int heard = 0;
    void On() { ++heard; }
  };
  auto listener = std::make_shared<Listener>();
  Events::Subscribe(EventEnum::IdleRewardReceiveTimeUpdate, listener, &Listener::On);
  Deliver(TestFrame(kIdleRewardTime).I64(1700000500));
  Deliver(TestFrame(kIdleRewardTime).I64(1700000500));
  EXPECT_EQ(listener->heard, 2);
  EXPECT_EQ(LocalPlayer::accountInfo()->mLastRewardReceiveTime, 1700000500);
}

TEST_F(LocalPlayerRecordsTest, ItemsKeepOneEntryPerTypeAndKindWithTheAmountLastSent) {
  Deliver(TestFrame(kItemLoad).I16(2).I32(5).I32(1).I32(10).I32(5).I32(2).I32(20));
  Deliver(TestFrame(kItemAmount).I32(5).I32(1).I32(3));  // replaces, not adds
  Deliver(TestFrame(kItemAmount).I32(6).I32(1).I32(4));  // another type: appended
  EXPECT_EQ(LocalPlayer::itemList().size(), 3u);
  EXPECT_EQ(LocalPlayer::GetItemAmount(5, 1), 3);
  EXPECT_EQ(LocalPlayer::GetItemAmount(5, 2), 20);
  EXPECT_EQ(LocalPlayer::GetItemAmount(6, 1), 4);
  EXPECT_EQ(LocalPlayer::GetItemAmount(6, 2), 0);

  std::vector<MerchInfo> shown;
  LocalPlayer::SetReceivedItemsPresenter([&](const std::vector<MerchInfo>& items) { shown = items; });
  Deliver(TestFrame(kReceiveItems).I16(1).I32(5).I32(9).I32(1));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].mData0, 9);
  EXPECT_EQ(LocalPlayer::GetItemAmount(5, 9), 0);  // shown, not stored

  LocalPlayerTestAccess::account().mMoney = {500, 20};
  LocalPlayerTestAccess::account().mTarotCard = 6;
  LocalPlayerTestAccess::account().mMazeReviveStone = 2;
  struct Case {
    MerchType type;
    int64_t held;
  };
  for (const Case c : {Case{MerchType::Money0, 500}, Case{MerchType::Money1, 20}, Case{MerchType::TarotCard, 6},
                       Case{MerchType::MazeReviveStone, 2}, Case{MerchType::Pawn, 0}}) {
    MerchInfo merch;
    merch.mType = c.type;
    EXPECT_EQ(LocalPlayer::GetMerchCount(merch), c.held) << static_cast<int32_t>(c.type);
  }

  // A list promising more items than it carries changes nothing.
  ASSERT_TRUE(wire::SendUntilClosed(*mClient, mWorld, TestFrame(kItemLoad).I16(3).I32(7).I32(1).I32(1),
                                    TestFrame(kChallengeTower).I32(9)));
  EXPECT_EQ(LocalPlayer::GetItemAmount(7, 1), 0);
  Events::Invoke(EventEnum::Logout);
  LocalPlayer::Clear();
  EXPECT_TRUE(LocalPlayer::itemList().empty());
}

TEST_F(LocalPlayerRecordsTest, PerKeyRecordsAreReplacedWholeByTheirLoads) {
  Deliver(TestFrame(kApplicationLoad).I16(2).I32(70).I64(1).I32(71).I64(2));
  Deliver(TestFrame(kApplicationLoad).I16(1).I32(72).I64(3));
  EXPECT_FALSE(LocalPlayer::HasApplicationTarget(70));
  EXPECT_TRUE(LocalPlayer::HasApplicationTarget(72));

  Deliver(TestFrame(kChapterRewardLoad).I32(2).I32(1).I64(0).I32(1).I64(5));  // the later of chapter 1 wins
  EXPECT_TRUE(LocalPlayer::IsGuildChapterRewardAccpeted(1));
  Deliver(TestFrame(kChapterRewardUpdate).I32(2).I64(6));
  Deliver(TestFrame(kChapterRewardLoad).I32(1).I32(3).I64(7));
  EXPECT_FALSE(LocalPlayer::IsGuildChapterRewardAccpeted(1));
  EXPECT_FALSE(LocalPlayer::IsGuildChapterRewardAccpeted(2));
  EXPECT_TRUE(LocalPlayer::IsGuildChapterRewardAccpeted(3));

  Deliver(TestFrame(kRangingHistory).I32(2).I32(1).I32(10).I64(1000).I32(2).I32(20).I64(2000));
  EXPECT_EQ(LocalPlayer::rangingHistory().size(), 2u);
  EXPECT_EQ(LocalPlayer::rangingHistory().at(2).mMaxDamage, 2000);
  Deliver(TestFrame(kRangingHistory).I32(0));
  EXPECT_TRUE(LocalPlayer::rangingHistory().empty());

  // Logout empties them all, so the next account sees none of them before its loads.
  Deliver(TestFrame(kRangingHistory).I32(1).I32(1).I32(10).I64(1000));
  Events::Invoke(EventEnum::Logout);
  LocalPlayer::Clear();
  EXPECT_TRUE(LocalPlayer::myApplications().empty());
  EXPECT_FALSE(LocalPlayer::IsGuildChapterRewardAccpeted(3));
  EXPECT_TRUE(LocalPlayer::rangingHistory().empty());
}

}  // namespace
