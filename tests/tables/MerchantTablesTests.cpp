// The seven currency-shop goods tables: each layout read column by column, the rows
// that fail a load, the duplicate-kind rules (unique keys, or the Realm shop's
// add-or-update with its warning and hot-fix rows) and the chapter window.

#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/MerchantArenaTable.h"
#include "tables/MerchantBlackMarketTable.h"
#include "tables/MerchantGuildTable.h"
#include "tables/MerchantLegionTable.h"
#include "tables/MerchantRealmTable.h"
#include "tables/MerchantSummonTable.h"
#include "tables/MerchantXarenaTable.h"

namespace {

// Rows loaded through a temporary table object are read back with static calls, so they live in
// storage shared by the whole program, not in the object. The tests load short texts and then
// check the stored rows or the error LoadError reports. ResetTables must therefore clear each
// table used here; without its Clear line, a table's rows could reach a later test.
class MerchantTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    MerchantBlackMarketTable::Clear();
    MerchantArenaTable::Clear();
    MerchantGuildTable::Clear();
    MerchantXarenaTable::Clear();
    MerchantLegionTable::Clear();
    MerchantSummonTable::Clear();
    MerchantRealmTable::Clear();
  }
};

TEST_F(MerchantTablesTest, ABlackMarketRowReadsBothPricesTheMerchandiseAndTheLevelRange) {
  // Eleven columns: kind 7, group 1, weight 10, the two prices 0 and 120, the merchandise triple
  // 200/5001/1, discount 80, then levels 1 to 99. Nearly every value differs, so a swapped column
  // shows up.
  MerchantBlackMarketTable().Load("7 1 10 0 120 200 5001 1 80 1 99", false);
  const auto row = MerchantBlackMarketTable::Get(7);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mGroup, 1);
  EXPECT_EQ(row->mWeight, 10);
  EXPECT_EQ(row->mPrice[0], 0);  // not priced in Money0
  EXPECT_EQ(row->mPrice[1], 120);
  EXPECT_EQ(static_cast<int>(row->mMerchandise->mType), 200);
  EXPECT_EQ(row->mMerchandise->mData0, 5001);
  EXPECT_EQ(row->mMerchandise->mData1, 1);
  EXPECT_EQ(row->mDiscount, 80);
  EXPECT_EQ(row->mMinLevel, 1);
  EXPECT_EQ(row->mMaxLevel, 99);
  EXPECT_EQ(MerchantBlackMarketTable().assetname(), "MerchantBlackMarketData");
}

TEST_F(MerchantTablesTest, TheWeightedShopsShareOneLayoutUnderTheirOwnAssets) {
  const std::string text = "3 2 50 400 30 0 75 1001 999999999\n4 2 50 100 1 0 10 1001 1005";
  MerchantArenaTable().Load(text, false);
  MerchantGuildTable().Load(text, false);
  MerchantXarenaTable().Load(text, false);
  // A braced list needs one element type, so this loop compiles only while the three Get calls
  // return the same row type.
  for (const auto& row : {MerchantArenaTable::Get(3), MerchantGuildTable::Get(3), MerchantXarenaTable::Get(3)}) {
    ASSERT_TRUE(row);
    EXPECT_EQ(row->mGroup, 2);
    EXPECT_EQ(row->mWeight, 50);
    EXPECT_EQ(row->mPrice, 400);
    EXPECT_EQ(row->mMerchandise->mType, MerchType::ArenaMedal);
    EXPECT_EQ(row->mMerchandise->mData1, 75);
    EXPECT_EQ(row->mMinChapter, 1001);
  }
  EXPECT_EQ(MerchantArenaTable().assetname(), "MerchantArenaData");
  EXPECT_EQ(MerchantGuildTable().assetname(), "MerchantGuildData");
  EXPECT_EQ(MerchantXarenaTable().assetname(), "XarenaMerchantData");  // the mode name first
  // The tables keep their own rows.
  MerchantGuildTable().Load("", false);
  // Loading an empty text succeeds and leaves no rows: a load replaces what the table held instead
  // of adding to it. The arena shop still has kinds 3 and 4.
  EXPECT_TRUE(MerchantGuildTable::GetAll().empty());
  EXPECT_EQ(MerchantArenaTable::GetAll().size(), 2u);
}

TEST_F(MerchantTablesTest, TheLimitedShopsReadTheirMiddleColumn) {
  // These three layouts have eight columns and differ in the meaning of the third: 3 is the Legion
  // shop's mLimitCount, 0 the Summon shop's mLimitPurchase and 8 the Realm shop's mStock. The
  // price stands before it, the merchandise triple and both chapters behind it.
  MerchantLegionTable().Load("1 500 3 2 0 100 3001001 3009999", false);
  MerchantSummonTable().Load("1 60 0 20 5001 1 1001 999999999", false);
  MerchantRealmTable().Load("1 25 8 10 4 2 1001 2010", false);
  EXPECT_EQ(MerchantLegionTable::Get(1)->mLimitCount, 3);
  EXPECT_EQ(MerchantLegionTable::Get(1)->mMaxChapter, 3009999);
  EXPECT_EQ(MerchantSummonTable::Get(1)->mLimitPurchase, 0);
  EXPECT_EQ(MerchantSummonTable::Get(1)->mMerchandise->mData0, 5001);
  const auto realm = MerchantRealmTable::Get(1);
  EXPECT_EQ(realm->mPrice, 25);
  EXPECT_EQ(realm->mStock, 8);
  EXPECT_EQ(realm->mMerchandise->mData0, 4);
  EXPECT_EQ(realm->mMerchandise->mData1, 2);
  EXPECT_EQ(realm->mMinChapter, 1001);
  EXPECT_EQ(realm->mMaxChapter, 2010);
}

TEST_F(MerchantTablesTest, TheChapterWindowIncludesBothEndsAndAnOpenBound) {
  MerchantRealmTable().Load("1 1 1 1 0 1 1003 999999999\n2 1 1 1 0 1 1001 1005", false);
  const auto open = MerchantRealmTable::Get(1);
  const auto closed = MerchantRealmTable::Get(2);
  EXPECT_FALSE(open->IsOfferedAt(1002));
  EXPECT_TRUE(open->IsOfferedAt(1003));
  // The open bound is nine nines and this chapter only eight, so an ordinary comparison with the
  // upper end already lets it through.
  EXPECT_TRUE(open->IsOfferedAt(99999999));
  EXPECT_TRUE(closed->IsOfferedAt(1001));
  EXPECT_TRUE(closed->IsOfferedAt(1005));
  EXPECT_FALSE(closed->IsOfferedAt(1006));
}

TEST_F(MerchantTablesTest, ShortBlankAndMissingRows) {
  // A line of one field or of blanks only is skipped in every table.
  MerchantArenaTable().Load("42\n   \t \n5 1 1 1 1 0 1 1001 1001", false);
  MerchantBlackMarketTable().Load("42\n\t\n", false);
  // Only kind 5 counts; the lone 42 and the blank line neither add a row nor raise an error.
  EXPECT_EQ(MerchantArenaTable::GetAll().size(), 1u);
  EXPECT_TRUE(MerchantBlackMarketTable::GetAll().empty());
  EXPECT_EQ(MerchantArenaTable::Get(6), nullptr);
  EXPECT_EQ(MerchantRealmTable::Get(6), nullptr);

  struct Case {
    Table& table;
    std::string text;
  };
  MerchantBlackMarketTable blackMarket;
  MerchantArenaTable arena;
  MerchantLegionTable legion;
  MerchantRealmTable realm;
  // From two fields on, a line counts as a row and must be complete and well formed. The arena
  // rows fail with eight of nine columns and with a letter as the price, the Realm row with a real
  // number as its last chapter.
  const Case cases[] = {
      {blackMarket, "7 1 10 0 120 200 5001 1 80 1"},         // no maximum level
      {blackMarket, "7 40000 10 0 120 200 5001 1 80 1 99"},  // the group is 16-bit
      {arena, "3 2 50 400 30 0 75 1001"},
      {arena, "3 2 50 x 30 0 75 1001 1002"},
      {legion, "1 500 3 2 0 100 3001001"},
      {realm, "1 25 8 10 4 2 1001 2010.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NE(LoadError(c.table, c.text), "no error");
  }
}

TEST_F(MerchantTablesTest, ARepeatedKindFailsThePlainTablesButReplacesInTheRealmShop) {
  MerchantArenaTable arena;
  EXPECT_NE(LoadError(arena, "3 1 1 10 1 0 1 1001 1001\n3 1 1 20 1 0 1 1001 1001"), "no error");
  EXPECT_EQ(MerchantArenaTable::Get(3)->mPrice, 10);  // the row stored before the error stays
  EXPECT_NE(LoadError(MerchantSummonTable(), "1 1 1 1 0 1 1 1\n1 1 1 1 0 1 1 1"), "no error");

  LogCapture log;
  // Kind 9 comes twice, first at price 10 and then at 30, with kind 8 between them to show whether
  // the order changes.
  MerchantRealmTable().Load("9 10 1 1 0 1 1 1\n8 10 1 1 0 1 1 1\n9 30 1 1 0 1 1 1", false);
  EXPECT_EQ(MerchantRealmTable::Get(9)->mPrice, 30);
  // Iteration follows insertion, not the key: 9 comes before 8. Removing the old row and appending
  // the new one would put 8 first.
  EXPECT_EQ(MerchantRealmTable::GetAll().begin()->first, 9);  // the replaced row keeps its place
  int warnings = 0;
  for (const auto& entry : log.Entries()) {
    if (entry.level == LogLevel::Warning) {
      ++warnings;
      EXPECT_EQ(entry.message,
                "Hot-fixing MerchantRealmData 9, if this is not intended, then there is probably an issue within the "
                "table. ");
    }
  }
  EXPECT_EQ(warnings, 1);
}

TEST_F(MerchantTablesTest, OnlyTheRealmShopTakesHotfixRows) {
  MerchantRealmTable realm;
  // The load stores kind 9 at price 10. The first hot-fix adds kind 12, the second changes the
  // price of 9 to 11, so two rows remain.
  realm.Load("9 10 1 1 0 1 1 1", false);
  realm.Hotfix("12 40 5 1 0 1 1001 1005", false);
  realm.Hotfix("9 11 1 1 0 1 1 1", false);
  realm.Hotfix("9", false);  // too short to be a row: nothing changes
  EXPECT_EQ(MerchantRealmTable::Get(12)->mStock, 5);
  EXPECT_EQ(MerchantRealmTable::Get(9)->mPrice, 11);
  EXPECT_EQ(MerchantRealmTable::GetAll().size(), 2u);
  EXPECT_ANY_THROW(realm.Hotfix("13 x 5 1 0 1 1001 1005", false));  // a bad row reaches the hot-fix pass

  MerchantArenaTable arena;
  arena.Load("3 1 1 10 1 0 1 1001 1001", false);
  // Both calls return without an error but change nothing: the new kind 4 is not added and kind 3
  // keeps price 10, not 99.
  arena.Hotfix("4 1 1 10 1 0 1 1001 1001", false);
  arena.Hotfix("3 1 1 99 1 0 1 1001 1001", false);
  EXPECT_EQ(MerchantArenaTable::GetAll().size(), 1u);
  EXPECT_EQ(MerchantArenaTable::Get(3)->mPrice, 10);
}

}  // namespace
