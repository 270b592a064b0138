// The quest and mode tables on small inline texts: quests with their reward slots and
// the quest order over the player's records, the quest chains sorted by step, the
// Paralogue chapters with their catalog lists, unlock queries and hot-fix rows, the
// Ranging chapters and monsters with their count-sized groups, and the Realm
// encounters.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/ParalogueTable.h"
#include "tables/QuestChainTable.h"
#include "tables/QuestTable.h"
#include "tables/RangingMonsterAttributeTable.h"
#include "tables/RangingTable.h"
#include "tables/RealmEncounterTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"

namespace {

// Feeds small texts to six tables and checks the parsed rows, the queries built on them and the
// lines that must fail. The tables are static, so rows survive the object that loaded them until a
// Clear or a new load. Quest ordering also depends on a lookup function installed in QuestTable,
// which ResetTables removes along with the rows. The hot-fix tests keep one table object, load it,
// apply single rows and then read both the data and the captured log.
class QuestModeTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    QuestTable::Clear();
    // The lookup is static as well and may hold references to a test's local variables, so it must
    // not outlive that test.
    QuestTable::SetQuestLookup(nullptr);
    QuestChainTable::Clear();
    ParalogueTable::Clear();
    RangingTable::Clear();
    RangingMonsterAttributeTable::Clear();
    RealmEncounterTable::Clear();
  }

  // Counts entries at warning level whatever their text, so a test can show that a new row was
  // added without a warning.
  static size_t Warnings(const LogCapture& log) {
    return static_cast<size_t>(std::count_if(log.Entries().begin(), log.Entries().end(),
                                             [](const auto& e) { return e.level == LogLevel::Warning; }));
  }
};

// A "QuestData" line: kind, type 1, subtype 2, condition 202, condition type 1, key
// 5, requirement, name, description, then the four reward triples as written.
std::string QuestModeTablesQuestLine(int kind, int requirement,
                                     std::string_view rewards = "2 0 100 0 0 0 1001 7 5 0 9 9") {
  // The default rewards fill slots 0 and 2, with types 2 and 1001. Slots 1 and 3 have type 0, the
  // latter with leftover data 9 9.
  return std::to_string(kind) + " 1 2 202 1 5 " + std::to_string(requirement) + " quest_name quest_desc " +
         std::string(rewards);
}

TEST_F(QuestModeTablesTest, AQuestRowKeepsFourSlotsAndListsTheFilledOnes) {
  QuestTable().Load(QuestModeTablesQuestLine(11, 3), false);
  const auto row = QuestTable::Get(11);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mType, QuestType::Daily);
  EXPECT_EQ(row->mSubType, 2);
  EXPECT_EQ(row->mCondition, QuestCondition::CampaignBattle);
  EXPECT_EQ(row->mConditionType, QuestConditionType::EqualOrGreater);
  EXPECT_EQ(row->mConditionKey, 5);
  EXPECT_EQ(row->mConditionReq, 3);
  EXPECT_EQ(row->mNameKey, "quest_name");
  EXPECT_EQ(row->mDescKey, "quest_desc");
  // The four slots keep their positions: the empty second one is stored with type Nothing and is
  // not dropped.
  EXPECT_EQ(row->mRewards[1]->mType, MerchType::Nothing);
  EXPECT_EQ(row->mRewards[3]->mData0, 9);  // an empty slot keeps what it read

  // The list starts with one entry, so that appending can be told apart from overwriting.
  std::vector<std::shared_ptr<MerchInfo>> list{std::make_shared<MerchInfo>()};
  QuestTable::GetValidMerchInfoList(11, list);
  ASSERT_EQ(list.size(), 3u);            // appended behind what the list held
  EXPECT_EQ(list[1], row->mRewards[0]);  // the stored triples themselves
  EXPECT_EQ(list[2], row->mRewards[2]);
  // An unknown quest kind leaves the list as it was.
  QuestTable::GetValidMerchInfoList(99, list);
  EXPECT_EQ(list.size(), 3u);

  // Each of the four triples has type 0 but nonzero data, which shows that the type alone decides
  // whether a slot is filled.
  QuestTable().Load(QuestModeTablesQuestLine(12, 1, "0 1 1 0 2 2 0 3 3 0 4 4"), false);
  list.clear();
  QuestTable::GetValidMerchInfoList(12, list);
  EXPECT_TRUE(list.empty());
}

TEST_F(QuestModeTablesTest, QuestRowsThatFailTheLoad) {
  // The second row repeats kind 1 and fails the load. The row read before it remains, hence the
  // size of 1 below.
  EXPECT_NE(LoadError(QuestTable(), QuestModeTablesQuestLine(1, 1) + "\n" + QuestModeTablesQuestLine(1, 2)),
            "no error");  // unique kinds
  EXPECT_EQ(QuestTable::GetAll().size(), 1u);
  EXPECT_NE(LoadError(QuestTable(), QuestModeTablesQuestLine(1, 1, "2 0 100 0 0 0 1001 7 5 0 9")),
            "no error");  // short
  // The line has enough fields to count as a row, but the second is not a number.
  EXPECT_NE(LoadError(QuestTable(), "1 x"), "no error");
  EXPECT_EQ(LoadError(QuestTable(), "lonely\n\n"), "no error");  // one field: skipped
}

TEST_F(QuestModeTablesTest, TheQuestOrderPutsReadyQuestsFirstAndClaimedOnesLast) {
  // 10: claimed; 20: no record; 30: ready; 40: claimed; 50: progress short of its
  // requirement; 60: a record but no row (never ready).
  QuestTable().Load(QuestModeTablesQuestLine(10, 1) + "\n" + QuestModeTablesQuestLine(20, 1) + "\n" +
                        QuestModeTablesQuestLine(30, 5) + "\n" + QuestModeTablesQuestLine(40, 1) + "\n" +
                        QuestModeTablesQuestLine(50, 5),
                    false);
  // Each record holds the progress and then the status flags. Quest 30 has 5 of the 5 it needs,
  // quest 50 has 4 of 5.
  const std::map<int32_t, QuestTable::QuestProgress> records = {{10, {9, QuestStatusFlags::RewardAccepted}},
                                                                {30, {5, QuestStatusFlags::None}},
                                                                {40, {0, QuestStatusFlags::RewardAccepted}},
                                                                {50, {4, QuestStatusFlags::None}},
                                                                {60, {99, QuestStatusFlags::None}}};
  // The lambda keeps a reference to records, so the map has to live as long as the lookup is
  // installed. A quest without a record answers nullopt.
  QuestTable::SetQuestLookup([&records](int32_t kind) -> std::optional<QuestTable::QuestProgress> {
    const auto it = records.find(kind);
    if (it == records.end()) return std::nullopt;
    return it->second;
  });

  std::vector<int32_t> kinds = {40, 60, 10, 50, 20, 30};
  // Comparer gives a three-way result; testing it for below zero turns it into the less-than that
  // std::sort needs.
  std::sort(kinds.begin(), kinds.end(), [](int32_t a, int32_t b) { return QuestTable::Comparer(a, b) < 0; });
  // Ready quest 30 leads, then 20, 50 and 60 follow by kind, then the claimed 10 and 40 by kind.
  // Quest 10 has 9 of the 1 it needs, but being claimed outweighs that.
  EXPECT_EQ(kinds, (std::vector<int32_t>{30, 20, 50, 60, 10, 40}));
  EXPECT_EQ(QuestTable::Comparer(30, 30), 0);

  // The overload taking rows must give the same order. Quest 60 is absent here because it has no
  // row.
  std::vector<std::shared_ptr<QuestTable::Data>> rows;
  for (const auto& [kind, row] : QuestTable::GetAll()) rows.push_back(row);
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return QuestTable::Comparer(*a, *b) < 0; });
  std::vector<int32_t> sorted;
  for (const auto& row : rows) sorted.push_back(row->mKind);
  EXPECT_EQ(sorted, (std::vector<int32_t>{30, 20, 50, 10, 40}));

  // Without the player's records every quest is open: by kind alone.
  QuestTable::SetQuestLookup(nullptr);
  // With the records installed 30 came before 10; now the lower kind comes first.
  EXPECT_LT(QuestTable::Comparer(10, 30), 0);
}

TEST_F(QuestModeTablesTest, QuestChainsComeOutSortedByStep) {
  // A line holds an id, the chain, the step, the quest and the open flag. The id 4 occurs twice
  // and both rows are kept.
  QuestChainTable().Load("1 7 3 103 1\n2 7 1 101 0\n3 8 1 201 1\n4 7 2 102 1\n4 7 2 104 1", false);
  const auto chain = QuestChainTable::Get(7);
  ASSERT_TRUE(chain);
  std::vector<int32_t> quests;
  for (const auto& step : *chain) quests.push_back(step->mQuestKind);
  EXPECT_EQ(quests, (std::vector<int32_t>{101, 102, 104, 103}));  // equal steps keep their text order
  EXPECT_FALSE((*chain)[0]->mIsOpen);
  EXPECT_TRUE((*chain)[1]->mIsOpen);
  EXPECT_EQ(QuestChainTable::Get(8)->size(), 1u);
  // An unknown chain answers null and not an empty list.
  EXPECT_EQ(QuestChainTable::Get(9), nullptr);
  EXPECT_EQ(QuestChainTable::GetAll().begin()->first, 7);

  // A bad line stops the load; the chains read before it are sorted all the same.
  EXPECT_NE(LoadError(QuestChainTable(), "1 7 3 103 1\n2 7 1 101 1\n3 7 2"), "no error");
  ASSERT_EQ(QuestChainTable::Get(7)->size(), 2u);
  // Step 1 was read second, so finding it in front proves that the sort ran despite the failure.
  EXPECT_EQ(QuestChainTable::Get(7)->front()->mStep, 1);
}

// A "ParalogueData" line: chapter, prerequisite, drop 900, three rewards as written,
// order key, name key, presenter 4, animation, description.
std::string ParalogueLine(int chapter, int prerequisite, std::string_view rewards = "2 0 10 2 0 20 2 0 30") {
  return std::to_string(chapter) + " " + std::to_string(prerequisite) + " 900 " + std::string(rewards) +
         " order_key name_key 4 idle desc_key";
}

TEST_F(QuestModeTablesTest, AParalogueRowStoresOnlyItsFilledRewards) {
  // The middle reward has type 0 and is left out, so the third one moves up to index 1. Positions
  // in mRewards therefore do not match those in the text, unlike the quest slots.
  ParalogueTable().Load(ParalogueLine(1001001, 1005, "2 0 10 0 5 5 1 0 30"), false);
  const auto row = ParalogueTable::Get(1001001);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mPrerequisite, 1005);
  EXPECT_EQ(row->mDropID, 900);
  ASSERT_EQ(row->mRewards.size(), 2u);
  EXPECT_EQ(row->mRewards[0]->mData1, 10);
  EXPECT_EQ(row->mRewards[1]->mData1, 30);
  EXPECT_EQ(row->mOrderKey, "order_key");
  EXPECT_EQ(row->mNameKey, "name_key");
  EXPECT_EQ(row->mPresenter, 4);
  EXPECT_EQ(row->mPresenterAnimation, "idle");
  EXPECT_EQ(row->mDescKey, "desc_key");
  EXPECT_EQ(ParalogueTable::GetFirstChapter(), row);
  // The first 30 characters end after the type of the third reward, which leaves the row short.
  EXPECT_NE(LoadError(ParalogueTable(), ParalogueLine(1001001, 1).substr(0, 30)), "no error");
}

TEST_F(QuestModeTablesTest, ParalogueCatalogsAndTheirUnlockQueries) {
  // An empty table still reports 1 as its highest catalog, while the chapter available is 0 and
  // the first chapter is null.
  EXPECT_EQ(ParalogueTable::GetMaxCatalog(), 1);  // empty
  EXPECT_EQ(ParalogueTable::GetMaxCatalogAvailiable(5000), 0);
  EXPECT_EQ(ParalogueTable::GetFirstChapter(), nullptr);

  // Catalog 2 is placed between the two chapters of catalog 1, so that text order and chapter
  // order differ.
  const std::string text = ParalogueLine(1001001, 1001) + "\n" + ParalogueLine(1002001, 1005) + "\n" +
                           ParalogueLine(1001002, 1003) + "\n" + ParalogueLine(1003001, 1010);
  for (int load = 0; load < 2; ++load) ParalogueTable().Load(text, false);  // each load starts afresh
  const auto catalog1 = ParalogueTable::GetChaptersByCatalog(1);
  ASSERT_TRUE(catalog1);
  // Had the second load added to the first, this list would hold four rows.
  ASSERT_EQ(catalog1->size(), 2u);
  EXPECT_EQ((*catalog1)[1]->mChapter, 1001002);
  EXPECT_EQ(ParalogueTable::GetChaptersByCatalog(2)->size(), 1u);
  EXPECT_EQ(ParalogueTable::GetChaptersByCatalog(4), nullptr);
  EXPECT_EQ(ParalogueTable::GetMaxCatalog(), 3);

  // The walk stops at the first prerequisite above the argument: 1005 for 1004.
  EXPECT_EQ(ParalogueTable::GetMaxCatalogAvailiable(1004), 1001001);
  // 1005 gets past the first three rows and stops at 1010. The answer is the last row passed in
  // text order, 1001002, and not the highest chapter number passed, 1002001.
  EXPECT_EQ(ParalogueTable::GetMaxCatalogAvailiable(1005), 1001002);
  EXPECT_EQ(ParalogueTable::GetMaxCatalogAvailiable(1010), 1003001);  // none stops it: the last
  // Even the first row asks for 1001, so no chapter is available.
  EXPECT_EQ(ParalogueTable::GetMaxCatalogAvailiable(1000), 0);

  EXPECT_TRUE(ParalogueTable::IsCatalogUnLock(2, 1005));
  EXPECT_FALSE(ParalogueTable::IsCatalogUnLock(2, 1004));
  // A catalog without chapters stays locked for the largest argument. GetCatalogUnlock answers 0
  // for it, so that 0 must not be read as a requirement already met.
  EXPECT_FALSE(ParalogueTable::IsCatalogUnLock(4, INT32_MAX));
  // Catalog 1 has chapters asking for 1001 and 1003; its first chapter gives the answer.
  EXPECT_EQ(ParalogueTable::GetCatalogUnlock(1), 1001);
  EXPECT_EQ(ParalogueTable::GetCatalogUnlock(4), 0);
  EXPECT_EQ(ParalogueTable::GetChapterUnlock(1001002), 1003);
  EXPECT_EQ(ParalogueTable::GetChapterUnlock(1009009), 0);

  // The catalog is the chapter less 1000000, divided by 1000: 2003 / 1000 gives 2.
  EXPECT_EQ(ParalogueTable::GetCatalogFromChapter(1002003), 2);
  EXPECT_EQ(ParalogueTable::GetCatalogFromChapter(1000999), 0);
  // Here -999 / 1000 gives 0, where rounding down would give -1.
  EXPECT_EQ(ParalogueTable::GetCatalogFromChapter(999001), 0);  // truncates toward zero
  // The LL makes the subtraction 64 bits wide, because INT32_MIN less 1000000 does not fit in 32.
  // The expected value is -2148483648 / 1000, truncated to -2148483.
  EXPECT_EQ(ParalogueTable::GetCatalogFromChapter(INT32_MIN), static_cast<int32_t>((INT32_MIN - 1000000LL) / 1000));
}

TEST_F(QuestModeTablesTest, ParalogueHotfixRowsReplaceTheChapterButNotTheCatalogLists) {
  ParalogueTable table;
  table.Load(ParalogueLine(1001001, 1001) + "\n" + ParalogueLine(1001002, 1003), false);
  // Keeps hold of the loaded row, to compare it with the catalog's entry after the hot-fix.
  const auto loaded = ParalogueTable::Get(1001001);
  LogCapture log;
  table.Hotfix(ParalogueLine(1001001, 2000), false);
  EXPECT_TRUE(log.Contains("Hot-fixing data 1001001 for ParalogueData. "));
  EXPECT_EQ(ParalogueTable::GetChapterUnlock(1001001), 2000);
  EXPECT_EQ(ParalogueTable::GetChaptersByCatalog(1)->front(), loaded);  // the list keeps its row
  // The catalog query reads the old row through its list, so it still says 1001 while the chapter
  // query already says 2000.
  EXPECT_EQ(ParalogueTable::GetCatalogUnlock(1), 1001);
  // The first row now asks for 2000, which stops the walk at once for 1500. With the old 1001 the
  // walk would have passed both rows.
  EXPECT_EQ(ParalogueTable::GetMaxCatalogAvailiable(1500), 0);  // the walk reads the new row in its place

  log.Clear();
  table.Hotfix(ParalogueLine(1002001, 1), false);  // a new chapter: stored last, listed in no catalog
  EXPECT_EQ(Warnings(log), 0u);
  EXPECT_NE(ParalogueTable::Get(1002001), nullptr);
  EXPECT_EQ(ParalogueTable::GetChaptersByCatalog(2), nullptr);
  // The highest catalog comes from the catalog lists, so the new chapter of catalog 2 does not
  // raise it.
  EXPECT_EQ(ParalogueTable::GetMaxCatalog(), 1);

  table.Hotfix("1001001", false);  // one field: no row
  EXPECT_EQ(ParalogueTable::GetChapterUnlock(1001001), 2000);
  EXPECT_THROW(table.Hotfix("1001001 5", false), TableError);  // short: the error reaches the pass
  // The two loaded chapters and the added 1002001; neither the skipped nor the failed line changed
  // the count.
  EXPECT_EQ(ParalogueTable::GetAll().size(), 3u);

  // A repeated chapter inside a text replaces the earlier row with the same warning.
  log.Clear();
  table.Load(ParalogueLine(1001001, 1) + "\n" + ParalogueLine(1001001, 2), false);
  EXPECT_TRUE(log.Contains("Hot-fixing data 1001001 for ParalogueData. "));
  EXPECT_EQ(ParalogueTable::GetChapterUnlock(1001001), 2);
}

TEST_F(QuestModeTablesTest, RangingRowsAndTheirDisplayedMerchandise) {
  // Each line ends with a count and that many merchandise triples. Row 5002 has one field beyond
  // its two triples, which is ignored.
  RangingTable().Load(
      "5001 2 0 50 700 1 boss_a 0\n"
      "5002 2 0 60 701 1 boss_b 2 1 0 5 1001 9 1 extra\n"
      "5003 2 0 70 702 2 boss_c -1",
      false);
  const auto a = RangingTable::Get(5001);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->mReward->mData1, 50);
  EXPECT_EQ(a->mDropID, 700);
  EXPECT_EQ(a->mCatalog, 1);
  EXPECT_EQ(a->mNameKey, "boss_a");
  EXPECT_EQ(a->mMerchNumber, 0);
  EXPECT_TRUE(a->mDisplayMerches.empty());
  const auto b = RangingTable::Get(5002);
  ASSERT_EQ(b->mDisplayMerches.size(), 2u);
  EXPECT_EQ(b->mDisplayMerches[1]->mType, MerchType::PawnShard);
  EXPECT_EQ(b->mDisplayMerches[1]->mData0, 9);
  // The negative count is stored as written but read as no triples.
  EXPECT_EQ(RangingTable::Get(5003)->mMerchNumber, -1);
  EXPECT_TRUE(RangingTable::Get(5003)->mDisplayMerches.empty());
  EXPECT_EQ(RangingTable::GetByCatalog(1), b);  // the last row of a catalog wins
  EXPECT_EQ(RangingTable::GetByCatalog(2)->mChapter, 5003);
  EXPECT_EQ(RangingTable::GetByCatalog(0), nullptr);

  // The count asks for two triples, but there is one.
  EXPECT_NE(LoadError(RangingTable(), "5001 2 0 50 700 1 boss 2 1 0 5"), "no error");  // fewer than the count
  EXPECT_NE(LoadError(RangingTable(), "5001 2 0 50 700 1 boss"), "no error");          // no count
  // One triple stands behind a count of 2147483647; this too has to end as a load error.
  EXPECT_NE(LoadError(RangingTable(), "5001 2 0 50 700 1 boss 2147483647 1 0 5"), "no error");
}

TEST_F(QuestModeTablesTest, RangingHotfixRowsReplaceChapterAndCatalogEntries) {
  RangingTable table;
  table.Load("5001 2 0 50 700 1 boss_a 0\n5002 2 0 60 701 2 boss_b 0", false);
  LogCapture log;
  // Chapters and catalogs are two separate indexes, and a hot-fix row writes its own entry in both
  // without removing the one under its former catalog.
  table.Hotfix("5001 2 0 99 700 2 boss_a2 0", false);  // moves chapter 5001 to catalog 2
  EXPECT_TRUE(log.Contains("Hot-fixing data 5001 for RangingData. "));
  EXPECT_EQ(RangingTable::Get(5001)->mReward->mData1, 99);
  EXPECT_EQ(RangingTable::GetByCatalog(2), RangingTable::Get(5001));
  EXPECT_EQ(RangingTable::GetByCatalog(1)->mNameKey, "boss_a");  // the former catalog keeps its old row
  log.Clear();
  // An unknown chapter is added to both indexes, and no warning is logged.
  table.Hotfix("5009 2 0 1 1 3 new 0", false);
  EXPECT_EQ(Warnings(log), 0u);
  EXPECT_EQ(RangingTable::GetByCatalog(3)->mChapter, 5009);
}

TEST_F(QuestModeTablesTest, RangingMonsterRowsAreSizedByTheirCount) {
  RangingMonsterAttributeTable table;
  // The count n comes third and sizes three groups: n levels, n loot kinds and, behind two fields
  // for the talent point type, n talent points. For 5001 n is 2, which makes 3 + 4 + 2 + 2 = 11
  // fields.
  table.Load("5001 7 2 10 20 300 301 90 0 11 12\n5002 8 0\n5003 9 -4 trailing", false);
  const auto row = RangingMonsterAttributeTable::Get(5001);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mAttributeGroup, 7);
  EXPECT_EQ(row->mAttributeLevels, (std::vector<int16_t>{10, 20}));
  EXPECT_EQ(row->mLootKind, (std::vector<int32_t>{300, 301}));
  EXPECT_EQ(row->mTalentPointType->mType, MerchType::TalentPoint);
  EXPECT_EQ(row->mTalentPointType->mData0, 0);
  // The 11 behind the pair 90 0 already belongs to mTalentPoint, so mData1 stays 0.
  EXPECT_EQ(row->mTalentPointType->mData1, 0);
  EXPECT_EQ(row->mTalentPoint, (std::vector<int32_t>{11, 12}));
  // A count of 0 or -4 ends the reading there: the groups stay empty, the talent point type is
  // Nothing, and text behind the count is ignored.
  for (const int32_t chapter : {5002, 5003}) {
    const auto empty = RangingMonsterAttributeTable::Get(chapter);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->mAttributeLevels.empty());
    EXPECT_TRUE(empty->mLootKind.empty());
    EXPECT_TRUE(empty->mTalentPoint.empty());
    EXPECT_EQ(empty->mTalentPointType->mType, MerchType::Nothing);
  }

  // Ten fields where a count of 2 needs eleven.
  EXPECT_NE(LoadError(RangingMonsterAttributeTable(), "5001 7 2 10 20 300 301 90 0 11"), "no error");
  EXPECT_NE(LoadError(RangingMonsterAttributeTable(), "5001 7 2147483647 1 2 3"), "no error");
  EXPECT_NE(LoadError(RangingMonsterAttributeTable(), "5001 7 1 40000 300 90 0 11"), "no error");  // i16 level

  table.Load("5001 7 1 10 300 90 0 11", false);
  // The capture starts after the load, so the message found below comes from the hot-fix.
  LogCapture log;
  table.Hotfix("5001 7 1 15 300 90 0 11", false);
  EXPECT_TRUE(log.Contains("Hot-fixing data 5001 for RangingMonsterAttributeTable. "));
  EXPECT_EQ(RangingMonsterAttributeTable::Get(5001)->mAttributeLevels, (std::vector<int16_t>{15}));
}

TEST_F(QuestModeTablesTest, RealmEncountersHoldFourEnemySlots) {
  // Nine fields describe the encounter, the ninth naming the leader's slot. Four triples of pawn
  // kind, extra level and model scale follow, 21 fields in all.
  RealmEncounterTable().Load(
      "7 1.5 0.25 1001 -2 3 4 50 1 101 0 1.0 102 5 1.2 0 0 1 0 0 1\n"
      "8 1 1 0 0 0 0 0 4 101 0 1 0 0 1 0 0 1 0 0 1",
      false);
  const auto row = RealmEncounterTable::Get(7);
  ASSERT_TRUE(row);
  EXPECT_FLOAT_EQ(row->mCurrencyDropScale, 1.5f);
  EXPECT_FLOAT_EQ(row->mCreditDropRateScale, 0.25f);
  EXPECT_EQ(row->mType, RealmEncounterType::Boss);
  EXPECT_EQ(row->mLevelDiffMin, -2);
  EXPECT_EQ(row->mLevelDiffMax, 3);
  EXPECT_EQ(row->mGroup, 4);
  EXPECT_EQ(row->mWeight, 50);
  EXPECT_EQ(row->mEnemyDesc[1].mPawnKind, 102);
  EXPECT_EQ(row->mEnemyDesc[1].mLevelExtra, 5);
  EXPECT_FLOAT_EQ(row->mEnemyDesc[1].mModelScale, 1.2f);
  EXPECT_EQ(row->mEnemyDesc[2].mPawnKind, 0);
  ASSERT_NE(row->leader(), nullptr);
  // The leader slot counts from 0, so 1 picks the second enemy, 102.
  EXPECT_EQ(row->leader()->mPawnKind, 102);
  EXPECT_EQ(RealmEncounterTable::Get(8)->leader(), nullptr);  // slot 4 does not exist
  EXPECT_EQ(RealmEncounterTable::GetAll().size(), 2u);

  // A repeated encounter kind fails the load.
  EXPECT_NE(LoadError(RealmEncounterTable(),
                      "7 1 1 0 0 0 0 0 0 101 0 1 0 0 1 0 0 1 0 0 1\n"
                      "7 1 1 0 0 0 0 0 0 101 0 1 0 0 1 0 0 1 0 0 1"),
            "no error");
  // The last model scale is missing.
  EXPECT_NE(LoadError(RealmEncounterTable(), "7 1 1 0 0 0 0 0 0 101 0 1 0 0 1 0 0 1 0 0"), "no error");
  // 70000 is too large for an extra level.
  EXPECT_NE(LoadError(RealmEncounterTable(), "7 1 1 0 0 0 0 0 0 101 70000 1 0 0 1 0 0 1 0 0 1"), "no error");
}

TEST_F(QuestModeTablesTest, OnlyTheHotfixTablesChangeOnAHotfixRow) {
  // A hot-fix row for the known kind 1 and one for the new kind 2 both leave the quests as loaded,
  // and neither call throws.
  QuestTable table;
  table.Load(QuestModeTablesQuestLine(1, 1), false);
  table.Hotfix(QuestModeTablesQuestLine(1, 9), false);
  table.Hotfix(QuestModeTablesQuestLine(2, 9), false);
  EXPECT_EQ(QuestTable::Get(1)->mConditionReq, 1);
  EXPECT_EQ(QuestTable::Get(2), nullptr);
}

}  // namespace
