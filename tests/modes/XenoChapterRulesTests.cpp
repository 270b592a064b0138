// The Xeno chapters screen's rules on small inline tables and records: the chapter the
// screen opens at (newly available chapters, the remembered chapter's walk back along
// its prerequisites, bounded against a cycle), the unlocked catalogs, the mixed map, the
// chapter chosen on a map, and the way back to the screen after a Xeno battle.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Defines.h"
#include "hub/ChapterMapParts.h"
#include "modes/xeno/XenoChapterRules.h"
#include "net/NetReader.h"
#include "state/LocalXeno.h"
#include "tables/XenoChapterTable.h"
#include "tables/XenoTable.h"

namespace {

// A chapter row of event 1: kind, prerequisite, catalog, difficulty; no description.
std::string XenoRow(int kind, int prerequisite, int catalog, int difficulty) {
  return std::to_string(kind) + " 1 " + std::to_string(prerequisite) + " " + std::to_string(catalog) + " " +
         std::to_string(difficulty) + " 6 60 o n b s l p c no_desc 0 0 0\n";
}

struct Record {
  int32_t chapter = 0;
  int16_t performance = 0;
  int64_t firstClear = 0;  // 0: not cleared
};

void Put(std::vector<uint8_t>& bytes, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Replaces the cache's chapter records with these, as the login's record load does.
void LoadRecords(const std::vector<Record>& records) {
  LocalXeno::Clear();
  std::vector<uint8_t> bytes;
  Put(bytes, records.size(), 2);
  for (const Record& r : records) {
    Put(bytes, 1, 4);
    Put(bytes, static_cast<uint32_t>(r.chapter), 4);
    Put(bytes, static_cast<uint16_t>(r.performance), 2);
    Put(bytes, 100, 8);
    Put(bytes, static_cast<uint64_t>(r.firstClear), 8);
  }
  NetReader reader(bytes);
  LocalXeno cache;
  cache.HandleXenoChapterRecordLoad(reader);
}

class XenoChapterRulesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    LocalXeno::Clear();
    XenoChapterTable::Clear();
    XenoTable::Clear();
  }
  static void Chapters(const std::string& rows) { XenoChapterTable().Load(rows, false); }
};

TEST_F(XenoChapterRulesTest, AFirstVisitAsksForEveryOpenChapterAndOpensAtTheEasiest) {
  // One chapter per difficulty without a prerequisite (Hard first in the table), and one
  // behind the Normal chapter.
  Chapters(XenoRow(102, 0, 1, 2) + XenoRow(101, 0, 1, 1) + XenoRow(103, 0, 1, 3) + XenoRow(104, 101, 1, 1));
  LoadRecords({});
  const auto chosen = XenoChapterRules::Preselect(1, 0);
  EXPECT_EQ(chosen.mInserts, (std::vector<int32_t>{102, 101, 103}));
  EXPECT_EQ(chosen.mChapter, 101);
  EXPECT_EQ(chosen.mCatalog, 1);
  EXPECT_EQ(chosen.mDifficultyIndex, 0);

  // Once their records are there, nothing is asked for again.
  LoadRecords({{101, 0, 0}, {102, 0, 0}, {103, 0, 0}});
  EXPECT_TRUE(XenoChapterRules::Preselect(1, 103).mInserts.empty());
  EXPECT_EQ(XenoChapterRules::Preselect(1, 103).mDifficultyIndex, 2);
}

TEST_F(XenoChapterRulesTest, TheRememberedChapterGivesWayToItsFirstOpenPrerequisite) {
  Chapters(XenoRow(1, 0, 1, 1) + XenoRow(2, 1, 1, 1) + XenoRow(3, 2, 1, 1) + XenoRow(4, 3, 1, 1) + XenoRow(9, 0, 2, 1));
  // 1 cleared, 2 tried: 4 is locked behind 3, which is locked behind 2.
  LoadRecords({{1, 3, 500}, {2, 0, 0}, {9, 0, 0}});
  const auto chosen = XenoChapterRules::Preselect(1, 4);
  EXPECT_TRUE(chosen.mInserts.empty());
  EXPECT_EQ(chosen.mChapter, 2);
  // An open chapter of another catalog stays as it is, with its catalog.
  EXPECT_EQ(XenoChapterRules::Preselect(1, 9).mCatalog, 2);
}

TEST_F(XenoChapterRulesTest, WalksThatFindNoOpenChapterEndAtTheEventsFirstChapter) {
  // 20 and 21 need each other; 30 needs a chapter the table lacks.
  Chapters(XenoRow(10, 0, 1, 1) + XenoRow(20, 21, 1, 2) + XenoRow(21, 20, 1, 2) + XenoRow(30, 77, 1, 2));
  LoadRecords({{10, 1, 500}, {20, 0, 0}, {21, 0, 0}, {30, 0, 0}});
  const struct {
    int32_t remembered;
    const char* what;
  } cases[] = {{0, "nothing remembered"},
               {-5, "below 1"},
               {99, "not in the table"},
               {30, "a prerequisite the table lacks"},
               {20, "a two-chapter cycle"}};
  for (const auto& c : cases) EXPECT_EQ(XenoChapterRules::Preselect(1, c.remembered).mChapter, 10) << c.what;
}

TEST_F(XenoChapterRulesTest, AnEventWithoutChaptersPreselectsNothing) {
  Chapters(XenoRow(10, 0, 1, 1));
  LoadRecords({});
  const auto chosen = XenoChapterRules::Preselect(2, 10);
  EXPECT_EQ(chosen.mChapter, 10) << "a remembered chapter of another event is walked like any other";
  EXPECT_EQ(XenoChapterRules::Preselect(2, 0).mChapter, 0);
  EXPECT_TRUE(XenoChapterRules::UnlockedCatalogs(2).empty());
}

TEST_F(XenoChapterRulesTest, CatalogsUnlockWithAnOpenChapterAndASingleChapterMixesTheMap) {
  // Catalog 1: two Normal chapters. Catalog 2: one Normal, two Hard, one Nightmare.
  // Catalog 3: behind catalog 1's last chapter.
  Chapters(XenoRow(11, 0, 1, 1) + XenoRow(12, 11, 1, 1) + XenoRow(21, 0, 2, 1) + XenoRow(22, 0, 2, 2) +
           XenoRow(23, 22, 2, 2) + XenoRow(24, 23, 2, 3) + XenoRow(31, 12, 3, 1));
  LoadRecords({{11, 3, 500}});
  EXPECT_EQ(XenoChapterRules::UnlockedCatalogs(1), (std::vector<int32_t>{1, 2}));

  auto kinds = [](const XenoChapterRules::MapChapters& map) {
    std::vector<int32_t> k;
    for (const auto& row : map.mRows) k.push_back(row->mKind);
    return k;
  };
  const auto mixed = XenoChapterRules::ChaptersOnMap(1, 2, 1);
  EXPECT_TRUE(mixed.mMixedKnown && mixed.mMixed);
  EXPECT_EQ(kinds(mixed), (std::vector<int32_t>{21, 22, 23, 24})) << "every difficulty, easiest first";
  const auto hard = XenoChapterRules::ChaptersOnMap(1, 2, 2);
  EXPECT_TRUE(hard.mMixedKnown);
  EXPECT_FALSE(hard.mMixed);
  EXPECT_EQ(kinds(hard), (std::vector<int32_t>{22, 23}));
  const auto none = XenoChapterRules::ChaptersOnMap(1, 1, 3);
  EXPECT_FALSE(none.mMixedKnown) << "no chapter at the difficulty leaves the map's mixing as it was";
  EXPECT_TRUE(none.mRows.empty());
}

TEST(ChapterMapPartsTest, TheChapterToSelectIsTheFirstUnclearedThenTheFirstBelowFullStars) {
  using P = ChapterMapParts::ChapterProgress;
  const struct {
    std::vector<P> map;
    int32_t expected;
  } cases[] = {
      {{}, 0},
      {{{1, true, true, 3}, {2, true, false, 0}, {3, false, false, 0}}, 2},
      {{{1, true, true, 3}, {2, true, true, 2}, {3, true, true, 1}}, 2},
      {{{1, true, true, 3}, {2, true, true, 3}}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ChapterMapParts::ChapterToSelect(c.map, 3), c.expected);
  EXPECT_EQ(ChapterMapParts::ChestStatus(11, 12, true), CatalogRewardStatus::Locked);
  EXPECT_EQ(ChapterMapParts::ChestStatus(12, 12, false), CatalogRewardStatus::Acquireable);
  EXPECT_EQ(ChapterMapParts::ChestStatus(12, 12, true), CatalogRewardStatus::Acquired);
}

TEST_F(XenoChapterRulesTest, TheCastleReopensTheScreenOnlyAfterABattleOfARunningEvent) {
  Chapters(XenoRow(10, 0, 1, 1));
  XenoTable().Load("1 1000 2000 n m d 0 0 0\n", false);
  constexpr int32_t kNone = Defines::InvalidXenoKind;
  const struct {
    int32_t from, toDest, chapter;
    int64_t now;
    int32_t expected;
  } cases[] = {
      {2, 0, 10, 1500, 1},      // from a battle, no other destination, event running
      {2, 0, 10, 2000, 1},      // its last second
      {2, 0, 10, 2001, kNone},  // the event has ended
      {2, 0, 0, 1500, kNone},   // not a Xeno battle
      {2, 0, 99, 1500, kNone},  // a chapter the table lacks
      {1, 0, 10, 1500, kNone},  // from the login
      {2, 3, 10, 1500, kNone},  // another destination
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocalXeno::BattleReturnXeno(c.from, c.toDest, c.chapter, c.now), c.expected)
        << c.from << " " << c.toDest << " " << c.chapter << " " << c.now;
}

}  // namespace
