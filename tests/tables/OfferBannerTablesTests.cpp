// The mission shop events, the selectable products with their 5 x 100 choice grid and
// identity matching of choices, and the castle banners with their day window and
// hot-fix rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Localization.h"
#include "support/TableFixture.h"
#include "tables/MissionShopTable.h"
#include "tables/RollingBannerTable.h"
#include "tables/SelectableProductChoicesTable.h"
#include "tables/SelectableProductsListTable.h"

namespace {

// Loads short inline texts into four tables and checks the stored rows through static queries. The
// rows sit in static storage, so a temporary table object is enough to load them and ResetTables
// has to empty all four. Small builders write one text line each and leave the fields a test
// varies as parameters. Rows meant to fail go through LoadError, which answers "no error" when a
// load succeeds, so those checks compare against that string.
class OfferBannerTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    MissionShopTable::Clear();
    SelectableProductsListTable::Clear();
    SelectableProductChoicesTable::Clear();
    RollingBannerTable::Clear();
  }
};

// The times are long long so that a test can pass 5000000000, which does not fit in 32 bits.
std::string MissionLine(int id, long long start, long long end) {
  return std::to_string(id) + " 1 " + std::to_string(start) + " " + std::to_string(end) +
         " ms_name 1201 91201 trait skill pawn skin";
}

TEST_F(OfferBannerTablesTest, MissionShopEventsRunFromTheirStartUntilBeforeTheirEnd) {
  // Id 1 appears twice, with the windows 1000 to 2000 and 0 to 5000000000. Both rows stay in the
  // list.
  MissionShopTable().Load(
      MissionLine(1, 1000, 2000) + "\n" + MissionLine(2, 2000, 3000) + "\n" + MissionLine(1, 0, 5000000000), false);
  ASSERT_EQ(MissionShopTable::AllData().size(), 3u);
  const auto first = MissionShopTable::Get(1);
  // For a repeated id, Get answers the first row in text order.
  EXPECT_EQ(first, MissionShopTable::AllData()[0]);
  EXPECT_TRUE(first->mIsOpen);
  EXPECT_EQ(first->mPawn, 1201);
  EXPECT_EQ(first->mSkin, 91201);
  EXPECT_EQ(first->mSkinDescKey, "skin");
  EXPECT_EQ(MissionShopTable::AllData()[2]->mEndTime, 5000000000);

  // Collects the ids in the order GetActiveQuest returns them, so the comparisons below check
  // order as well as membership.
  auto ids = [](int64_t time) {
    std::vector<int32_t> out;
    for (const auto& row : MissionShopTable::GetActiveQuest(time)) out.push_back(row->mID);
    return out;
  };
  // At 1000 the first row has just started and the third is running, so id 1 comes out twice. At
  // 2000 the first row has ended and the second has begun, which gives 2, 1.
  EXPECT_EQ(ids(1000), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(ids(2000), (std::vector<int32_t>{2, 1}));
  // The end is exclusive: at exactly 5000000000 the long row is over too.
  EXPECT_EQ(ids(5000000000), (std::vector<int32_t>{}));

  // Both answers fit the quest number times ten plus a digit: 12 gives 122 for Silver and 121 for
  // Golden.
  EXPECT_EQ(MissionShopTable::GetQuestSubType(12, RechargeMissionSubType::Silver), 122);
  EXPECT_EQ(MissionShopTable::GetQuestSubType(12, RechargeMissionSubType::Golden), 121);
  // The last field, the skin description key, is left out.
  EXPECT_NE(LoadError(MissionShopTable(), "1 1 1000 2000 ms_name 1201 91201 trait skill pawn"), "no error");
}

// A "SelectableProductsListData" line with the given product, slot count and slots.
std::string ProductLine(int kind, std::string_view product, std::string_view slots) {
  // The slots text starts with its own count, followed by one semicolon list per slot.
  return std::to_string(kind) + " 2 " + std::string(product) + " 0 3 100 200 sp_name sp_desc 680 2 " +
         std::string(slots);
}

TEST_F(OfferBannerTablesTest, ASelectableProductFillsItsGridAndMatchesChoicesByIdentity) {
  // A choice line is a kind followed by its merchandise triple; the last number is read back as
  // mData1.
  SelectableProductChoicesTable().Load("101 2 0 10\n102 2 0 20\n103 2 0 30\n201 3 7 1", false);
  // Kind 5 announces two slots: slot 0 takes 101, 102 and 103, slot 1 takes 201. Kind 6 has the
  // product "0" and no slots.
  SelectableProductsListTable().Load(ProductLine(5, "p.sel", "2 101;102;103 201") + "\n" + ProductLine(6, "0", "0"),
                                     false);
  const auto row = SelectableProductsListTable::getData(5);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mType, 2);
  EXPECT_EQ(row->mPurchaseLimit, 3);
  EXPECT_EQ(row->mStartTime, 100);
  EXPECT_EQ(row->mEndTime, 200);
  EXPECT_EQ(row->mValue, "680");
  EXPECT_EQ(row->mStyle, "2");
  EXPECT_EQ(row->mSelectableItemNum, 2);
  EXPECT_EQ(row->mChoices[0][0], 101);
  EXPECT_EQ(row->mChoices[0][2], 103);
  // Cells behind the end of a list hold 0, as do those of slots the row does not fill.
  EXPECT_EQ(row->mChoices[0][3], 0);
  EXPECT_EQ(row->mChoices[1][0], 201);
  EXPECT_EQ(row->mChoices[2][0], 0);

  EXPECT_TRUE(SelectableProductsListTable::isChoiceValid(5, 0, 102));
  // 102 is a choice of slot 0, so it is refused for slot 1.
  EXPECT_FALSE(SelectableProductsListTable::isChoiceValid(5, 1, 102));
  EXPECT_TRUE(SelectableProductsListTable::isChoiceValid(5, 1, 201));
  EXPECT_FALSE(SelectableProductsListTable::isChoiceValid(5, 2, 0));  // 0 only ends a list
  // Slots run from 0 to 4. An index just past them, a negative one and an unknown product kind all
  // answer false instead of failing.
  EXPECT_FALSE(SelectableProductsListTable::isChoiceValid(5, 5, 101));
  EXPECT_FALSE(SelectableProductsListTable::isChoiceValid(5, -1, 101));
  EXPECT_FALSE(SelectableProductsListTable::isChoiceValid(7, 0, 101));

  const auto merch = SelectableProductChoicesTable::getMerch(201);
  ASSERT_TRUE(merch);
  EXPECT_EQ(merch, SelectableProductChoicesTable::getMerch(201));  // the same object each time
  // The copy has the same values at another address. It must answer 0 below, because choices are
  // matched by pointer and not by content.
  const MerchInfo copy = *merch;
  EXPECT_EQ(SelectableProductsListTable::getChoiceKindByMerch(5, 1, merch.get()), 201);
  EXPECT_EQ(SelectableProductsListTable::getChoiceKindByMerch(5, 1, &copy), 0);
  EXPECT_EQ(SelectableProductsListTable::getChoiceKindByMerch(5, 0, merch.get()), 0);
  EXPECT_EQ(SelectableProductsListTable::getChoiceKindByMerch(5, 0, SelectableProductChoicesTable::getMerch(103).get()),
            103);
  // A slot outside the grid and a null looked up in an empty slot both give 0, the answer for no
  // match.
  EXPECT_EQ(SelectableProductsListTable::getChoiceKindByMerch(5, 9, merch.get()), 0);
  EXPECT_EQ(SelectableProductsListTable::getChoiceKindByMerch(5, 2, nullptr), 0);

  EXPECT_FALSE(SelectableProductsListTable::isFree(5));
  // Product "0" marks a row as free, while the unknown kind 7 is not reported as free.
  EXPECT_TRUE(SelectableProductsListTable::isFree(6));
  EXPECT_FALSE(SelectableProductsListTable::isFree(7));
}

TEST_F(OfferBannerTablesTest, ChoiceKindsWithoutARowMatchNoObject) {
  // Choice 301 has no row: its merchandise is null, which must not match a null.
  SelectableProductChoicesTable().Load("302 2 0 10", false);
  SelectableProductsListTable().Load(ProductLine(5, "p.sel", "1 301;302"), false);
  EXPECT_EQ(SelectableProductChoicesTable::getMerch(301), nullptr);
  EXPECT_EQ(SelectableProductsListTable::getChoiceKindByMerch(5, 0, nullptr), 0);
  // The missing 301 does not end the search: 302 behind it in the same slot is still found.
  EXPECT_EQ(SelectableProductsListTable::getChoiceKindByMerch(5, 0, SelectableProductChoicesTable::getMerch(302).get()),
            302);
}

TEST_F(OfferBannerTablesTest, SelectableProductRowsThatFailTheLoadAndKindsThatRepeat) {
  // One list is a single entry too long for the 100 cells of a slot, the other fills them exactly.
  std::string hundredAndOne = "1";
  for (int i = 2; i <= 101; ++i) hundredAndOne += ";" + std::to_string(i);
  std::string hundred = "1";
  for (int i = 2; i <= 100; ++i) hundred += ";" + std::to_string(i);
  // In order: six slots where five exist, 101 choices in one slot, an empty entry, a non-number,
  // fewer lists than the count, a trailing semicolon, and a count far beyond the grid.
  for (const std::string& slots : std::vector<std::string>{"6 1 1 1 1 1 1", "1 " + hundredAndOne, "1 101;;103",
                                                           "1 101;x", "2 101", "1 101;", "40000 1"}) {
    SCOPED_TRACE(slots);
    EXPECT_NE(LoadError(SelectableProductsListTable(), ProductLine(5, "p", slots)), "no error");
  }
  SelectableProductsListTable().Load(ProductLine(5, "p.first", "1 " + hundred) + "\n" + ProductLine(5, "p.second", "0"),
                                     false);
  EXPECT_EQ(SelectableProductsListTable::getData(5)->mProductId, "p.second");  // the later row
  SelectableProductsListTable().Load(ProductLine(5, "p.first", "1 " + hundred), false);
  // Choice 100 sits in the last cell, with no 0 behind it to end the list, and must still be
  // found.
  EXPECT_TRUE(SelectableProductsListTable::isChoiceValid(5, 0, 100));

  SelectableProductChoicesTable().Load("1 2 0 10\n1 2 0 20", false);
  // Choice kinds follow the same rule as products: the later row replaces the earlier one.
  EXPECT_EQ(SelectableProductChoicesTable::getMerch(1)->mData1, 20);
  EXPECT_NE(LoadError(SelectableProductChoicesTable(), "1 2 0"), "no error");
}

// A "RollingBannerData" line.
std::string BannerLine(int kind, int order, int startDay, int endDay) {
  // The kind is written into both asset names, so a wrong row or a wrong language shows up in the
  // name.
  return std::to_string(kind) + " 12 banner_" + std::to_string(kind) + " banner_tw_" + std::to_string(kind) + " 0 " +
         std::to_string(order) + " " + std::to_string(startDay) + " " + std::to_string(endDay);
}

std::vector<int32_t> BannerKinds(const RollingBannerTable::Rows& rows) {
  std::vector<int32_t> kinds;
  for (const auto& row : rows) kinds.push_back(row->mKind);
  return kinds;
}

TEST_F(OfferBannerTablesTest, BannersShowInTheirDayWindowInDisplayOrder) {
  // The order keys are 30, 10, 20 and 40, so the full list comes out as 2, 3, 1, 4.
  RollingBannerTable().Load(BannerLine(1, 30, -1, 2) + "\n" + BannerLine(2, 10, 3, -1) + "\n" +
                                BannerLine(3, 20, 3, 5) + "\n" + BannerLine(4, 40, 0, 0),
                            false);
  EXPECT_EQ(BannerKinds(RollingBannerTable::GetAll()), (std::vector<int32_t>{2, 3, 1, 4}));
  struct Case {
    int day;
    std::vector<int32_t> kinds;
  };
  // Both window ends are inclusive and -1 leaves an end open. Banner 3 runs from 3 to 5, so it
  // shows on day 5 and is gone on day 6. Banner 4 has the window 0 to 0 and shows on day 0 alone,
  // so 0 is a real day. On day -5 just banner 1 is left, as it has no start.
  const Case cases[] = {
      {0, {1, 4}}, {2, {1}}, {3, {2, 3, 1}}, {5, {2, 3, 1}}, {6, {2, 1}}, {1000, {2, 1}}, {-5, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(BannerKinds(RollingBannerTable::Get(c.day)), c.kinds);
  }
  const auto banner = RollingBannerTable::GetAll()[0];
  EXPECT_EQ(banner->mType, 12);
  // Traditional Chinese takes the second asset name; the two other languages tested take the
  // first.
  EXPECT_EQ(banner->GetAssetName(SystemLanguage::ChineseTraditional), "banner_tw_2");
  EXPECT_EQ(banner->GetAssetName(SystemLanguage::ChineseSimplified), "banner_2");
  EXPECT_EQ(banner->GetAssetName(SystemLanguage::English), "banner_2");
  // Seven fields: the end day is missing.
  EXPECT_NE(LoadError(RollingBannerTable(), "1 12 a b 0 10 0"), "no error");
}

TEST_F(OfferBannerTablesTest, BannerRowsOfAKnownKindReplaceInPlaceAndTheListIsSortedAgain) {
  RollingBannerTable table;
  table.Load(BannerLine(1, 10, -1, -1) + "\n" + BannerLine(2, 20, -1, -1) + "\n" + BannerLine(1, 30, -1, -1), false);
  EXPECT_EQ(BannerKinds(RollingBannerTable::GetAll()), (std::vector<int32_t>{2, 1}));  // the later row, sorted
  EXPECT_EQ(RollingBannerTable::GetAll()[1]->mOrder, 30);

  table.Hotfix(BannerLine(2, 40, -1, -1), false);
  EXPECT_EQ(BannerKinds(RollingBannerTable::GetAll()), (std::vector<int32_t>{1, 2}));
  // Order 35 falls between 30 and 40, so the new banner lands in the middle instead of at the end.
  table.Hotfix(BannerLine(3, 35, 1, 1), false);
  EXPECT_EQ(BannerKinds(RollingBannerTable::GetAll()), (std::vector<int32_t>{1, 3, 2}));
  // A line with a single field is skipped without an error, and the three banners stay.
  table.Hotfix("3", false);
  EXPECT_EQ(RollingBannerTable::GetAll().size(), 3u);
  // An order that is not a number throws out of Hotfix to the caller.
  EXPECT_ANY_THROW(table.Hotfix("4 1 a b 0 x 0 0", false));
}

}  // namespace
