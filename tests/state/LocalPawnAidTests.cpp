// The lent heroes: the marker-ended load, the merge rules of loads and updates, removal,
// the views built from the records, and whether a lent hero could improve a fetter slot.
#include "state/LocalPawnAid.h"

#include <gtest/gtest.h>

#include "CacheFixture.h"
#include "core/Events.h"
#include "model/FetterGroupInstance.h"
#include "model/PawnView.h"

namespace {

// Frames of lent heroes are delivered to LocalPawnAid and checked on two levels: the records it
// stores and the views it builds from them. Since the views are built only by certain messages, a
// test can empty them, send a message and see whether they come back. The player's own id has to
// be set first, because records lent by that player are dropped. The second test asks about a
// fetter slot, with one lent hero held against hand-made table rows and groups.
constexpr uint16_t kOtherLoad = 1191, kOtherUpdate = 1201, kOtherRemove = 1202;
constexpr int32_t kSelf = 4711;

struct Aid {
  int32_t lender;
  int64_t aidID;
  int32_t kind;
  int16_t rarity;
  int16_t level;
};

// The frame is returned so that calls can be chained and passed on. Guild 3 and time 1000 are what
// a first record stores, and the update test later checks that they have not moved.
TestFrame& Put(TestFrame& frame, const Aid& aid, int32_t guild = 3, int64_t stamp = 1000) {
  return frame.I32(aid.lender)
      .I32(guild)
      .I64(stamp)
      .I64(aid.aidID)
      .I32(aid.kind)
      .I32(50)
      .I16(aid.rarity)
      .I16(aid.level);
}

// Each aid behind a marker 1, then the end marker.
TestFrame PawnAidLoad(std::initializer_list<Aid> aids, int16_t end = 0) {
  TestFrame frame(kOtherLoad);
  // The run carries no count. The marker in front of each record tells the reader to go on, so the
  // reader finds out where the run ends only from the closing marker.
  for (const Aid& aid : aids) Put(frame.I16(1), aid);
  frame.I16(end);
  return frame;
}

class LocalPawnAidTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    // The own id must be in place before anything is delivered, since it decides which records are
    // kept.
    LocalPlayer::Setup(kSelf, 1);
    mCache = Wake<LocalPawnAid>();
  }
  void TearDown() override {
    LocalPawnAid::Clear();
    LocalPlayer::Setup(0, 0);
    CacheFixture::TearDown();
  }
  // The ids come in the order of the views, so the comparisons check the order as well as the
  // content.
  static std::vector<int64_t> ViewAids() {
    std::vector<int64_t> ids;
    for (const auto& pawn : LocalPawnAid::aidPawns()) ids.push_back(pawn->aidID());
    return ids;
  }
  LocalPawnAid* mCache = nullptr;
};

TEST_F(LocalPawnAidTest, LoadsAddWhatIsNewAndUpdatesMergeByAidId) {
  Deliver(PawnAidLoad({{8, 500, 7, 6, 40}, {kSelf, 501, 7, 9, 60}, {9, 502, 8, 3, 20}}));
  EXPECT_EQ(ViewAids(), (std::vector<int64_t>{500, 502})) << "the own hero is never kept";
  ASSERT_NE(LocalPawnAid::GetPawn(502), nullptr);
  EXPECT_EQ(LocalPawnAid::GetPawn(502)->kind(), 8);
  EXPECT_EQ(LocalPawnAid::GetPawn(999), nullptr);

  // A repeated aid id keeps its first record; a first marker other than 0 and 1 ends an
  // empty run that still rebuilds the views.
  Deliver(PawnAidLoad({{8, 500, 7, 2, 1}, {10, 503, 9, 1, 1}}));
  EXPECT_EQ(ViewAids(), (std::vector<int64_t>{500, 502, 503}));
  EXPECT_EQ(LocalPawnAid::GetPawn(500)->rarity(), 6);
  // Only the views are emptied and the records stay. That makes a rebuild visible: after a first
  // marker 0 there are still no views, after a first marker 2 all three are back.
  LocalPawnAid::aidPawns({});
  Deliver(TestFrame(kOtherLoad).I16(0));
  EXPECT_TRUE(LocalPawnAid::aidPawns().empty()) << "a first marker 0 does not rebuild";
  Deliver(TestFrame(kOtherLoad).I16(2));
  EXPECT_EQ(ViewAids().size(), 3u);

  // An update changes only level and rarity of a listed hero; the own one is ignored.
  TestFrame update(kOtherUpdate);
  // Lender 99, kind 1, guild 77 and time 5000 all differ from the stored record, so any field
  // merged by mistake shows up in the checks below. Only rarity 9 and level 70 may arrive.
  Put(update, {99, 500, 1, 9, 70}, 77, 5000);
  Deliver(update);
  TestFrame own(kOtherUpdate);
  Deliver(Put(own, {kSelf, 504, 7, 9, 70}));
  TestFrame fresh(kOtherUpdate);
  // Aid 505 is not listed yet and belongs to another player, so this update appends it.
  Deliver(Put(fresh, {12, 505, 7, 4, 30}));
  const auto& first = LocalPawnAid::aidList().front();
  EXPECT_EQ(first.mPlayerID, 8);
  EXPECT_EQ(first.mGuildID, 3);
  EXPECT_EQ(first.mLastTimeStamp, 1000);
  EXPECT_EQ(first.mBase.mPawnKind, 7);
  EXPECT_EQ(LocalPawnAid::GetPawn(500)->rarity(), 9);
  EXPECT_EQ(LocalPawnAid::GetPawn(500)->level(), 70);
  EXPECT_EQ(ViewAids(), (std::vector<int64_t>{500, 502, 503, 505}));

  Deliver(TestFrame(kOtherRemove).I64(502));
  LocalPawnAid::aidPawns({});
  Deliver(TestFrame(kOtherRemove).I64(777));  // not listed: only the views are rebuilt
  EXPECT_EQ(ViewAids(), (std::vector<int64_t>{500, 503, 505}));

  // A run without its end marker, or cut inside a record, is rejected whole.
  TestFrame unended(kOtherLoad);
  // The record is complete, but no marker follows it. Aid 600 may not be kept even though all its
  // fields could be read.
  Put(unended.I16(1), {20, 600, 7, 1, 1});
  EXPECT_TRUE(Rejects(*mCache, &LocalPawnAid::HandlePawnAidOtherLoad, unended));
  EXPECT_TRUE(Rejects(*mCache, &LocalPawnAid::HandlePawnAidOtherLoad, TestFrame(kOtherLoad).I16(1).I32(20).I32(1)));
  EXPECT_EQ(LocalPawnAid::aidList().size(), 3u);

  Events::Invoke(EventEnum::Logout);
  EXPECT_TRUE(LocalPawnAid::aidList().empty());
  EXPECT_TRUE(LocalPawnAid::aidPawns().empty());
}

TEST_F(LocalPawnAidTest, ALentHeroImprovesAnOpenSlotOrCrossesARarityStep) {
  Deliver(PawnAidLoad({{8, 500, 7, 6, 40}}));
  // Slot 0 wants kind 7, slot 1 kind 8 and slot 2 nobody, with rarity steps at 3, 6 and 9. The
  // only lent hero is aid 500, of kind 7 and rarity 6.
  PawnFetterTable::Data row;
  row.mPawnKind = {7, 8, 0};
  row.mCondData[0].mNeedRarity = 3;
  row.mCondData[1].mNeedRarity = 6;
  row.mCondData[2].mNeedRarity = 9;
  // Slot 0 of the group holds `member`.
  auto group = [](int64_t aidID, int32_t kind, int16_t rarity) {
    // A kind of 0 makes the slot empty, with pawn id 0 as well. A kind with aid id 0 makes it an
    // own hero.
    DataStructure::FetterGroupInstance g;
    g.mPawn[0].mPawnAidID = aidID;
    g.mPawn[0].mPawnKind = kind;
    g.mPawn[0].mPawnID = kind ? 40 : 0;
    g.mPawn[0].mPawnRarity = rarity;
    return g;
  };
  const DataStructure::FetterGroupInstance emptySlot = group(0, 0, 0), ownHero = group(0, 7, 8),
                                           sameHero = group(500, 7, 2), rarer = group(600, 7, 6),
                                           belowStep = group(600, 7, 5), twoSteps = group(600, 7, 2);
  struct Case {
    const char* name;
    const PawnFetterTable::Data* row;
    int32_t slot;
    const DataStructure::FetterGroupInstance* group;
    bool better;
  };
  // The lent rarity is 6. Against a lent hero of rarity 5 it crosses the step at 6, against rarity
  // 2 the steps at 3 and 6, and against rarity 6 nothing. Two cases do not depend on rarity: an
  // own hero of rarity 8 still leaves room for improvement, and the same aid id never does, even
  // with a stored rarity of 2.
  const Case cases[] = {
      {"no row", nullptr, 0, nullptr, false},
      {"slot 3", &row, 3, nullptr, false},
      {"slot -1", &row, -1, nullptr, false},
      {"the slot wants no hero", &row, 2, nullptr, false},
      {"no lent hero of the kind", &row, 1, nullptr, false},
      {"no group", &row, 0, nullptr, true},
      {"an empty slot", &row, 0, &emptySlot, true},
      {"an own hero in the slot", &row, 0, &ownHero, true},
      {"the same lent hero", &row, 0, &sameHero, false},
      {"as rare", &row, 0, &rarer, false},
      {"rarer across a step", &row, 0, &belowStep, true},
      {"rarer across two steps", &row, 0, &twoSteps, true},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalPawnAid::HasBetterFetterPawn(c.row, c.slot, c.group), c.better) << c.name;

  PawnFetterTable::Data noStep = row;
  // With every step at 0, going from rarity 2 to 6 passes no step, so greater rarity alone is not
  // enough.
  for (auto& step : noStep.mCondData) step.mNeedRarity = 0;
  EXPECT_FALSE(LocalPawnAid::HasBetterFetterPawn(&noStep, 0, &twoSteps)) << "rarer, but no step crossed";
}

}  // namespace
