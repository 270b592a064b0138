// Whole-bundle tests of the sample shops and account rewards: the currency merchants,
// the bundles sold for money or cash, the VIP ladder, the growth plans, the mission
// shop, selectable products, banners, daily-login and event rewards, milestones and
// achievements. They load the packed bundle as the login does and hold the texts to
// the rules of docs/sample-game.md.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Localization.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "support/PackedSampleBundle.h"
#include "support/SampleMerch.h"
#include "tables/AccountLevelTable.h"
#include "tables/AchievementTable.h"
#include "tables/BundleTable.h"
#include "tables/ChapterTable.h"
#include "tables/ConveneRewardTable.h"
#include "tables/CumulativeRechargeBundleTable.h"
#include "tables/DailyLoginRewardTable.h"
#include "tables/DisparityBundleTable.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/EventRoyalSupplyTable.h"
#include "tables/FestivalEventBundleTable.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"
#include "tables/GoldBundleTable.h"
#include "tables/GrowthPlanRewardTable.h"
#include "tables/GrowthPlanTypeTable.h"
#include "tables/LootcrateKeyTable.h"
#include "tables/LootcrateTable.h"
#include "tables/MaterialBundleTable.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "tables/MerchantArenaTable.h"
#include "tables/MerchantBlackMarketTable.h"
#include "tables/MerchantGuildTable.h"
#include "tables/MerchantLegionTable.h"
#include "tables/MerchantRealmTable.h"
#include "tables/MerchantSummonTable.h"
#include "tables/MerchantXarenaTable.h"
#include "tables/MilestoneQuestTable.h"
#include "tables/MilestoneTable.h"
#include "tables/MissionShopTable.h"
#include "tables/MonthFundTypeTable.h"
#include "tables/MonthlyBundleTable.h"
#include "tables/PawnTable.h"
#include "tables/PeriodicalBundleTable.h"
#include "tables/PopupBundleTable.h"
#include "tables/QuestTable.h"
#include "tables/QuestType.h"
#include "tables/RealmPassportBundleTable.h"
#include "tables/RollingBannerTable.h"
#include "tables/SelectableProductChoicesTable.h"
#include "tables/SelectableProductsListTable.h"
#include "tables/ShopBundlesTable.h"
#include "tables/ShopType.h"
#include "tables/SkinshopBundleTable.h"
#include "tables/VipLevelTable.h"
#include "tables/VipPrivilegeTable.h"
#include "tables/VipPrivilegeType.h"

namespace {

// Walks the tables loaded from the packed bundle and holds their rows against each other: stated
// counts against parsed lists, ids against the tables they point into, amounts against the row
// before. The tests reach the tables through static getters and only read them; what they do
// change is the installed clock in the daily-login test and the current language in the text test.
// Reward checks go through shared helpers, one for goods that must be real and one that also
// accepts an empty slot. Most row checks use EXPECT with a label naming the row, so one run can
// report many bad rows, while ASSERT stops a test where going on would dereference null or prove
// nothing.
constexpr int32_t kTopVipLevel = 15;
constexpr int32_t kSampleBundleShopMaxHeroRarity = 10;

// Looks the number up instead of comparing it with a range, so a number that falls between two
// existing chapters is rejected as well.
bool IsChapter(int32_t chapter) { return ChapterTable::Get(chapter) != nullptr; }

// Adds static helpers and no state of its own; the loaded texts and mProblems come from the base
// fixture. Being static, the helpers can be called from the lambdas inside the tests without an
// object.
class SampleBundleShopTest : public PackedSampleTextsFixture {
 protected:
  // An empty list is a failure in itself, because the loop below would otherwise pass without
  // checking anything. Use it only for lists that must give something; optional slots go through
  // ExpectEmptyOrValidMerch.
  static void ExpectValidList(const std::vector<std::shared_ptr<MerchInfo>>& list, const std::string& where) {
    EXPECT_FALSE(list.empty()) << where;
    for (const auto& merch : list) ExpectValidMerch(merch, where);
  }

  // Goods offered from a chapter on, to a later chapter or without bound.
  static void ExpectChapterRange(int32_t minChapter, int32_t maxChapter, const std::string& where) {
    // The lower bound has no "unbounded" value: it must be an existing chapter even for goods
    // offered from the start.
    EXPECT_TRUE(IsChapter(minChapter)) << where << " starts at no chapter";
    // An upper bound at or above kMerchantNoChapterBound means no end and is not looked up. Below
    // that it must exist and not precede the start: 1001 to 1001 passes as a single chapter, while
    // 1005 to 1001 fails although both chapters may exist.
    EXPECT_TRUE(maxChapter >= kMerchantNoChapterBound || (IsChapter(maxChapter) && maxChapter >= minChapter))
        << where << " ends at " << maxChapter;
  }
};

TEST_F(SampleBundleShopTest, EveryShopTextLoadsCleanlyAndHoldsRows) {
  // Comparing with an empty vector, not calling empty(), makes a failure print the load problems
  // themselves.
  EXPECT_EQ(mProblems, std::vector<std::string>{});
  // The getters return different container types, so each is wrapped in a function that answers
  // only whether it holds rows. This matters to the other tests too: many of them loop over a
  // table and would pass on an empty one.
  const std::vector<std::pair<const char*, std::function<bool()>>> tables = {
      {"MerchantBlackMarketData", [] { return !MerchantBlackMarketTable::GetAll().empty(); }},
      {"MerchantArenaData", [] { return !MerchantArenaTable::GetAll().empty(); }},
      {"MerchantSummonData", [] { return !MerchantSummonTable::GetAll().empty(); }},
      {"MerchantGuildData", [] { return !MerchantGuildTable::GetAll().empty(); }},
      {"MerchantRealmData", [] { return !MerchantRealmTable::GetAll().empty(); }},
      {"MerchantLegionData", [] { return !MerchantLegionTable::GetAll().empty(); }},
      {"XarenaMerchantData", [] { return !MerchantXarenaTable::GetAll().empty(); }},
      {"BundleData", [] { return !BundleTable::GetAll().empty(); }},
      {"GoldBundleData", [] { return !GoldBundleTable::GetAll().empty(); }},
      {"DisparityBundleData", [] { return !DisparityBundleTable::GetAll().empty(); }},
      {"MaterialBundleData", [] { return !MaterialBundleTable::GetAll().empty(); }},
      {"CumulativeRechargeBundleData", [] { return !CumulativeRechargeBundleTable::GetAll().empty(); }},
      {"VipLevelData", [] { return !VipLevelTable::GetAll().empty(); }},
      {"VipPrivilegeData", [] { return !VipPrivilegeTable::GetAll().empty(); }},
      {"GrowthPlanTypeData", [] { return !GrowthPlanTypeTable::AllData().empty(); }},
      {"GrowthPlanRewardData", [] { return !GrowthPlanRewardTable::AllData().empty(); }},
      {"MissionShopData", [] { return !MissionShopTable::AllData().empty(); }},
      {"SelectableProductsListData", [] { return !SelectableProductsListTable::getDataList().empty(); }},
      {"SelectableProductChoicesData", [] { return !SelectableProductChoicesTable::getDataList().empty(); }},
      {"RollingBannerData", [] { return !RollingBannerTable::GetAll().empty(); }},
      {"DailyLoginRewardData", [] { return !DailyLoginRewardTable::GetAll().empty(); }},
      {"ConveneRewardData", [] { return !ConveneRewardTable::GetAll().empty(); }},
      {"EventEarlyAdopterData", [] { return !EventEarlyAdopterTable::GetAll().empty(); }},
      {"EventRoyalSupplyData", [] { return !EventRoyalSupplyTable::GetSpanList().empty(); }},
      {"MilestoneData", [] { return !MilestoneTable::AllData().empty(); }},
      {"MilestoneQuestData", [] { return !MilestoneQuestTable::GetAll().empty(); }},
      {"AchievementData", [] { return !AchievementTable::AllData().empty(); }},
  };
  for (const auto& [asset, isFilled] : tables) EXPECT_TRUE(isFilled()) << asset << " holds no rows";
}

// Rebuilds the product index independently from the tables that register products, then compares
// it with ShopBundlesTable in both directions. A new registering table needs a loop here, or the
// size comparison fails.
TEST_F(SampleBundleShopTest, ProductIndexHoldsEveryProductOnceUnderItsShop) {
  // Product identifier to (shop type, kind) as each registering table files it; a
  // product sold by two rows or two shops would lose one of them in the index.
  std::map<std::string, std::pair<ShopType, int32_t>> expected;
  // emplace leaves an existing entry alone and reports false, so a duplicate product is named in
  // the failure and the first seller stays as the expected one.
  const auto add = [&](const std::string& product, ShopType type, int32_t kind) {
    EXPECT_FALSE(product.empty());
    EXPECT_TRUE(expected.emplace(product, std::make_pair(type, kind)).second) << product << " is sold twice";
  };
  for (const auto& [kind, row] : SkinshopBundleTable::GetAll()) add(row->mProductId, ShopType::Skinshop, kind);
  for (const auto& [kind, row] : MonthlyBundleTable::GetAll()) add(row->mProductId, ShopType::MonthlyBundle, kind);
  for (const auto& [id, row] : PeriodicalBundleTable::GetAll()) add(row->mProductId, ShopType::PeriodicalBundle, id);
  for (const auto& row : FestivalEventBundleTable::GetFestivalBundleList()) {
    add(row->mProductId, ShopType::FestivalEventBundle, row->mKind);
  }
  // The fund's type id serves as its kind in the index, so it is cast to the index's integer type.
  for (const auto& row : MonthFundTypeTable::AllData()) {
    add(row->mProductId, ShopType::MonthFundBundle, static_cast<int32_t>(row->mTypeId));
  }
  // Passports are expected under kind 0 whatever their type, so the map key is not passed on. The
  // product identifier is what tells two passports apart in the index.
  for (const auto& [type, row] : RealmPassportBundleTable::GetAll())
    add(row->mProductId, ShopType::RealmPassportBundle, 0);
  for (const auto& [kind, row] : GoldBundleTable::GetAll()) add(row->mProductId, ShopType::GoldShop, kind);
  for (const auto& [kind, row] : DisparityBundleTable::GetAll()) add(row->mProductId, ShopType::DisparityBundle, kind);
  for (const auto& [kind, row] : MaterialBundleTable::GetAll()) add(row->mProductId, ShopType::MaterialBundle, kind);
  for (const auto& row : GrowthPlanTypeTable::AllData()) add(row->mProductId, ShopType::GrowthPlanBundle, row->mKeyId);

  // Guards against a vacuous pass: with no products collected, the loop below would check nothing.
  ASSERT_FALSE(GoldBundleTable::GetAll().empty());
  // Finding every expected product with the right shop and kind, together with the equal size
  // checked after the loop, rules out both a missing entry and an extra one.
  for (const auto& [product, entry] : expected) {
    const auto row = ShopBundlesTable::GetByProductId(product);
    ASSERT_NE(row, nullptr) << product << " is not in the product index";
    EXPECT_EQ(row->mShopType, entry.first) << product;
    EXPECT_EQ(row->mKind, entry.second) << product;
  }
  // Nothing else was registered.
  EXPECT_EQ(ShopBundlesTable::GetAll().size(), expected.size());

  // Offers that register nothing still keep identifiers of their own.
  for (const auto& offer : PopupBundleTable::GetAll()) {
    // Popup products are looked up and not added to the map, so the check concerns a clash with a
    // registered product, not one between two popups.
    EXPECT_EQ(expected.count(offer->mProductId), 0u) << "popup " << offer->mKind;
  }
  for (const auto& [kind, product] : SelectableProductsListTable::getDataList()) {
    // Free products are left out, so their identifier is neither checked nor reserved.
    if (SelectableProductsListTable::isFree(kind)) continue;
    // This insert grows the expected map, so the loop must stay after the size comparison with the
    // index. Inserting also catches two paid selectable products that share an identifier.
    EXPECT_TRUE(expected.emplace(product->mProductId, std::make_pair(ShopType::SelectableBundle, kind)).second)
        << product->mProductId << " is sold twice";
  }

  // Every material bundle has tiers in rising chapter order, the last one without bound.
  for (const auto& [kind, bundle] : MaterialBundleTable::GetAll()) {
    SCOPED_TRACE("material bundle " + std::to_string(kind));
    EXPECT_GE(bundle->mPurchaseTimes, 1);
    // One below the no-bound value is the highest chapter that still counts as a real limit, so a
    // tier found there shows that the bundle has no upper gap.
    const auto last = MaterialBundleTable::GetRewards(kind, kMerchantNoChapterBound - 1);
    ASSERT_NE(last, nullptr) << "no tier for the furthest player";
    int32_t previous = 0;
    // The sampled chapters must stay in rising order, since each tier is compared with the one
    // found for the chapter before.
    for (const int32_t chapter : {1001, 1005, 1006, 1010, 2001, 2005}) {
      const auto tier = MaterialBundleTable::GetRewards(kind, chapter);
      ASSERT_NE(tier, nullptr) << "no tier at chapter " << chapter;
      // Equal values are allowed because neighbouring samples, such as 1005 and 1006, may fall
      // into the same tier. Only a step back to a lower tier chapter fails.
      EXPECT_GE(tier->mChapter, previous);
      previous = tier->mChapter;
      ExpectValidList(tier->mItems, "tier " + std::to_string(tier->mChapter));
    }
  }
}

TEST_F(SampleBundleShopTest, BundleContentsAreRealRewards) {
  for (const auto& [kind, bundle] : BundleTable::GetAll()) {
    const std::string where = "promotion bundle " + std::to_string(kind);
    EXPECT_LE(kind, BundleTable::MaxPromoBundleKind) << where;
    EXPECT_TRUE(bundle->mMoneyType == 0 || bundle->mMoneyType == 1) << where;
    EXPECT_GT(bundle->mPrice, 0) << where;
    // A start or end of zero or less counts as not set, so the order is checked only when both are
    // given. Start 0 with end 500 passes; start 500 with end 500 fails, as the window would be
    // empty.
    EXPECT_TRUE(bundle->mStartTime <= 0 || bundle->mEndTime <= 0 || bundle->mStartTime < bundle->mEndTime) << where;
    // Single content slots may be empty, so the loop remembers whether at least one gives
    // something. A bundle made up only of empty slots passes every slot check and is caught by
    // this flag alone.
    bool gives = false;
    for (const auto& item : bundle->mContent) {
      ExpectEmptyOrValidMerch(item, where);
      // The null test comes first because a slot may hold no object at all, and its type could not
      // be read then.
      gives = gives || (item && item->mType != MerchType::Nothing);
    }
    EXPECT_TRUE(gives) << where << " gives nothing";
  }
  for (const auto& [kind, pack] : GoldBundleTable::GetAll()) EXPECT_GT(pack->mGold, 0) << "gold pack " << kind;
  for (const auto& [kind, bundle] : DisparityBundleTable::GetAll()) {
    const std::string where = "disparity bundle " + std::to_string(kind);
    // The row states its own item count; a difference from the parsed list means that items were
    // dropped or the count was not updated.
    EXPECT_EQ(static_cast<int32_t>(bundle->mItems.size()), bundle->mItemCount) << where;
    ExpectValidList(bundle->mItems, where);
  }
  for (const auto& [period, tiers] : CumulativeRechargeBundleTable::GetAll()) {
    // Restarts for each period, so amounts must rise within a period but may repeat between
    // periods. Starting from 0 also forces the first tier's amount above zero.
    int32_t previous = 0;
    for (const auto& tier : tiers) {
      const std::string where = "recharge tier " + std::to_string(tier->mID);
      EXPECT_GT(tier->mAmount, previous) << where;
      previous = tier->mAmount;
      ExpectValidList(tier->mRewardInfos, where);
      // Compares pointers, not contents. The lookup can return only one tier for an id, so if two
      // tiers share it, even in different periods, at least one of them fails here.
      EXPECT_EQ(CumulativeRechargeBundleTable::Get(tier->mID), tier) << where << " shares its id";
    }
  }
}

TEST_F(SampleBundleShopTest, MerchantGoodsArePricedAndNameExistingRewards) {
  for (const auto& [kind, goods] : MerchantBlackMarketTable::GetAll()) {
    const std::string where = "black market goods " + std::to_string(kind);
    // One of the two prices may be zero, but not both.
    EXPECT_TRUE(goods->mPrice[0] > 0 || goods->mPrice[1] > 0) << where << " has no price";
    // Both ends are allowed: 10 and 100 pass, 9 and 101 fail.
    EXPECT_TRUE(goods->mDiscount >= 10 && goods->mDiscount <= 100) << where;
    EXPECT_LE(goods->mMinLevel, goods->mMaxLevel) << where;
    EXPECT_GT(goods->mWeight, 0) << where;
    ExpectValidMerch(goods->mMerchandise, where);
  }
  // Generic over the row type: it works for the tables whose rows have mPrice, mWeight,
  // mMerchandise and a chapter range under these names. The black market is checked apart because
  // it has two prices and a level range instead.
  const auto weighted = [&](const auto& table, const char* shop) {
    for (const auto& [kind, goods] : table) {
      const std::string where = std::string(shop) + " goods " + std::to_string(kind);
      EXPECT_GT(goods->mPrice, 0) << where;
      EXPECT_GT(goods->mWeight, 0) << where;
      ExpectValidMerch(goods->mMerchandise, where);
      ExpectChapterRange(goods->mMinChapter, goods->mMaxChapter, where);
    }
  };
  weighted(MerchantArenaTable::GetAll(), "arena");
  weighted(MerchantGuildTable::GetAll(), "guild");
  weighted(MerchantXarenaTable::GetAll(), "xarena");
  // The count callback turns a table's own limit field into a number that must not be negative,
  // which lets each table set its own minimum. Subtracting 1 asks for at least one: a legion limit
  // of 1 gives 0 and passes, a limit of 0 gives -1 and fails. The summon limit is passed
  // unchanged, so 0 is accepted there.
  const auto counted = [&](const auto& table, const char* shop, auto count) {
    for (const auto& [kind, goods] : table) {
      const std::string where = std::string(shop) + " goods " + std::to_string(kind);
      EXPECT_GT(goods->mPrice, 0) << where;
      EXPECT_GE(count(*goods), 0) << where;
      ExpectValidMerch(goods->mMerchandise, where);
      ExpectChapterRange(goods->mMinChapter, goods->mMaxChapter, where);
    }
  };
  counted(MerchantLegionTable::GetAll(), "legion", [](const auto& g) { return g.mLimitCount - 1; });
  counted(MerchantSummonTable::GetAll(), "summon", [](const auto& g) { return g.mLimitPurchase; });
  counted(MerchantRealmTable::GetAll(), "realm", [](const auto& g) { return g.mStock - 1; });

  // The summon shop lists kinds 1, 2, 3, ... and stops at the first gap; the first
  // chapter's player finds goods there.
  const auto& summon = MerchantSummonTable::GetAll();
  // Looks up as many kinds as there are rows, so finding them all proves that the kinds are
  // exactly 1 to N. With rows 1, 2 and 4 the size is 3, and the lookup of kind 3 fails.
  for (int32_t kind = 1; kind <= static_cast<int32_t>(summon.size()); ++kind) {
    EXPECT_NE(MerchantSummonTable::Get(kind), nullptr) << "summon goods " << kind << " break the list";
  }
  bool offeredAtStart = false;
  for (const auto& [kind, goods] : summon) {
    offeredAtStart = offeredAtStart || MerchantOfferedAt(goods->mMinChapter, goods->mMaxChapter, 1001);
  }
  EXPECT_TRUE(offeredAtStart);
}

TEST_F(SampleBundleShopTest, VipLevelsRunZeroToFifteenWithPrivilegesThatResolve) {
  const auto& levels = VipLevelTable::GetAll();
  // Sixteen rows for levels 0 to 15. Together with the lookup of each level below, this excludes
  // both a gap and a level beyond the top.
  ASSERT_EQ(levels.size(), static_cast<size_t>(kTopVipLevel + 1));
  int32_t previousPoint = -1;
  for (int32_t level = 0; level <= kTopVipLevel; ++level) {
    SCOPED_TRACE("VIP level " + std::to_string(level));
    const auto row = VipLevelTable::Get(level);
    ASSERT_NE(row, nullptr);
    // Level 0 must cost nothing, and each later level must need more points than the one before.
    // Level 1 is compared with 0, so it needs at least 1 point.
    if (level == 0) {
      EXPECT_EQ(row->mPoint, 0);
    } else {
      EXPECT_GT(row->mPoint, previousPoint);
    }
    previousPoint = row->mPoint;
    EXPECT_EQ(static_cast<int32_t>(row->mDailyRewards.size()), row->mDailyRewardNum);
    EXPECT_EQ(static_cast<int32_t>(row->mUpgradeRewards.size()), row->mUpgradeRewardNum);
    for (const auto& reward : row->mDailyRewards) ExpectValidMerch(reward, "daily reward");
    for (const auto& reward : row->mUpgradeRewards) ExpectValidMerch(reward, "upgrade reward");
    // The fare is checked only where the level has upgrade rewards; a level without them may leave
    // it at zero.
    if (row->mUpgradeRewardNum > 0) {
      EXPECT_GT(row->mUpgradeRewardFare, 0);
    }
    // The switches the VIP cache reads agree with the rewards the row has.
    EXPECT_EQ(VipPrivilegeTable::GetPrivilegeParam1(level, VipPrivilegeType::DailyReward) > 0,
              row->mDailyRewardNum > 0);
    EXPECT_EQ(VipPrivilegeTable::GetPrivilegeParam1(level, VipPrivilegeType::LevelUpgradeReward) > 0,
              row->mUpgradeRewardNum > 0);
  }

  // The accepted types are not contiguous: 31 to 49 and 54 to 100 are rejected. A new privilege
  // type must be added here before a row may use it.
  const std::set<int32_t> knownTypes = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,  17,  18, 19,
                                        20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 50, 51, 52, 53, 101, 102, 103};
  // Empty at level 0, so the comparison with the level below starts at level 1.
  std::map<int32_t, int32_t> previous;  // privilege type -> amount at the level below
  for (int32_t level = 0; level <= kTopVipLevel; ++level) {
    SCOPED_TRACE("VIP level " + std::to_string(level));
    const auto* privileges = VipPrivilegeTable::Get(level);
    ASSERT_NE(privileges, nullptr);
    std::map<int32_t, int32_t> amounts;
    for (const auto& privilege : *privileges) {
      const auto type = static_cast<int32_t>(privilege->mType);
      EXPECT_EQ(knownTypes.count(type), 1u) << "privilege type " << type;
      // Keeps the first amount when a type appears twice in a level and reports the second one.
      // The map is also what the next level is compared with.
      EXPECT_TRUE(amounts.emplace(type, privilege->mData1).second) << "privilege type " << type << " twice";
      EXPECT_GT(privilege->mData1, 0) << "privilege type " << type;
      // Expects the very same row object from the lookup, not merely equal values.
      EXPECT_EQ(VipPrivilegeTable::GetPrivilege(level, privilege->mType), privilege);
    }
    // Each level states its privileges in full, so a higher level never loses one.
    for (const auto& [type, amount] : previous) {
      // ASSERT is needed here because the next line reads with operator[], which would quietly
      // insert a zero for a lost type.
      ASSERT_EQ(amounts.count(type), 1u) << "privilege type " << type << " is lost";
      // An amount may stay the same from one level to the next but not fall: 5 may be followed by
      // 5 or 8, not by 4.
      EXPECT_GE(amounts[type], amount) << "privilege type " << type << " shrinks";
    }
    previous = amounts;
  }
  // Checks the opposite direction. The loop above asks only about levels 0 to 15, so privileges
  // filed under a level such as 16 would go unnoticed without this one.
  for (const auto& [level, privileges] : VipPrivilegeTable::GetAll()) {
    EXPECT_NE(VipLevelTable::Get(level), nullptr) << "privileges of a missing VIP level " << level;
  }
}

// Collects the plans first, then checks each reward against its plan, because the meaning of the
// reward's conditions depends on the plan.
TEST_F(SampleBundleShopTest, GrowthPlanRewardsFollowReachableGoals) {
  std::set<int32_t> plans;
  for (const auto& plan : GrowthPlanTypeTable::AllData()) {
    EXPECT_TRUE(plans.insert(plan->mKeyId).second) << "plan " << plan->mKeyId << " twice";
    EXPECT_GT(plan->mReward1, 0);
    EXPECT_GT(plan->mPrice, 0);
  }
  // Exactly these two plans are allowed. The reward loop below relies on it: whatever is not the
  // level plan is treated as the chapter plan, so a third plan needs a branch of its own.
  EXPECT_EQ(plans, (std::set<int32_t>{static_cast<int32_t>(GrowthPlanTypeTable::Type::Level),
                                      static_cast<int32_t>(GrowthPlanTypeTable::Type::Chapter)}));
  std::map<int32_t, std::set<int32_t>> slots;
  std::map<int32_t, int32_t> lastGoal;
  std::set<int32_t> ids;
  for (const auto& reward : GrowthPlanRewardTable::AllData()) {
    const std::string where = "growth reward " + std::to_string(reward->mKeyId);
    EXPECT_TRUE(ids.insert(reward->mKeyId).second) << where << " twice";
    ASSERT_EQ(plans.count(reward->mPlanId), 1u) << where;
    // Slots run from 0 to 49.
    EXPECT_TRUE(0 <= reward->mRewardSlot && reward->mRewardSlot < 50) << where;
    // Slots are kept per plan, so the two plans may both use slot 0, but one plan may not use it
    // twice.
    EXPECT_TRUE(slots[reward->mPlanId].insert(reward->mRewardSlot).second) << where << " shares a slot";
    // mCondition1 states the kind of goal, 1 for the level plan and 201 for the chapter plan, and
    // mCondition3 holds the goal itself, an account level or a chapter.
    if (reward->mPlanId == static_cast<int32_t>(GrowthPlanTypeTable::Type::Level)) {
      EXPECT_EQ(reward->mCondition1, 1) << where;
      EXPECT_NE(AccountLevelTable::Get(reward->mCondition3), nullptr) << where << " asks for an unreachable level";
    } else {
      EXPECT_EQ(reward->mCondition1, 201) << where;
      EXPECT_TRUE(IsChapter(reward->mCondition3)) << where << " asks for a missing chapter";
    }
    // Shown in file order, so goals rise down the list.
    EXPECT_GT(reward->mCondition3, lastGoal[reward->mPlanId]) << where;
    lastGoal[reward->mPlanId] = reward->mCondition3;
    EXPECT_EQ(static_cast<int32_t>(reward->mRewards.size()), reward->mCount) << where;
    ExpectValidList(reward->mRewards, where);
  }
}

TEST_F(SampleBundleShopTest, MissionShopSelectablesAndBannersNameRealRows) {
  const auto& events = MissionShopTable::AllData();
  ASSERT_FALSE(events.empty());
  for (const auto& event : events) {
    SCOPED_TRACE("mission shop event " + std::to_string(event->mID));
    EXPECT_LT(event->mStartTime, event->mEndTime);
    ASSERT_NE(PawnTable::Get(event->mPawn), nullptr);
    const auto skin = GearTable::Get(event->mSkin);
    ASSERT_NE(skin, nullptr);
    // The pawn and the skin existing is not enough: the gear must be of the skin type, and its
    // subtype must name the event's own pawn.
    EXPECT_EQ(skin->mType, GearType::Skin);
    EXPECT_EQ(skin->mSubType, event->mPawn) << "the skin is another hero's";
    // At its own start the event is the one running.
    const auto running = MissionShopTable::GetActiveQuest(event->mStartTime);
    // Testing each start is enough to find any overlap, because when two periods overlap, the
    // later start lies inside the other. Periods 10 to 20 and 15 to 25 give two running events at
    // 15, while 10 to 20 and 20 to 30 give one at 20.
    ASSERT_EQ(running.size(), 1u) << "events overlap";
    EXPECT_EQ(running.front(), event);
  }
  // The end is exclusive, so nothing runs at that moment. This also requires that no earlier row
  // is still running when the last row ends.
  EXPECT_TRUE(MissionShopTable::GetActiveQuest(events.back()->mEndTime).empty());

  for (const auto& [kind, product] : SelectableProductsListTable::getDataList()) {
    SCOPED_TRACE("selectable product " + std::to_string(kind));
    // ASSERT protects the indexing below, since the stated number of items decides how many slots
    // of mChoices are read.
    ASSERT_TRUE(product->mSelectableItemNum >= 1 && product->mSelectableItemNum <= 5);
    EXPECT_GT(product->mPurchaseLimit, 0);
    for (int32_t slot = 0; slot < product->mSelectableItemNum; ++slot) {
      ASSERT_NE(product->mChoices[slot][0], 0) << "slot " << slot << " offers nothing";
      for (const int32_t choice : product->mChoices[slot]) {
        // A zero ends the slot's list, and entries after it are not looked at: 11, 12, 0 offers
        // two choices. The first entry was already checked to be non-zero.
        if (choice == 0) break;
        const auto merch = SelectableProductChoicesTable::getMerch(choice);
        ASSERT_NE(merch, nullptr) << "choice " << choice;
        ExpectValidMerch(merch, "choice " + std::to_string(choice));
        // Goes from the choice to its merchandise and back. The way back gives one answer, so the
        // check fails if two choices in a slot cannot be told apart.
        EXPECT_EQ(SelectableProductsListTable::getChoiceKindByMerch(kind, slot, merch.get()), choice);
      }
    }
  }

  // Banners come in display order, the ones without a first day on every day.
  for (const int32_t day : {0, 3, 7, 100}) {
    const auto shown = RollingBannerTable::Get(day);
    ASSERT_FALSE(shown.empty()) << "day " << day;
    // Compares neighbours only, which is enough to prove the whole list sorted. Equal orders are
    // allowed, and a single banner passes without a comparison.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1]->mOrder, shown[i]->mOrder);
    for (const auto& banner : RollingBannerTable::GetAll()) {
      EXPECT_FALSE(banner->mAssetName.empty());
      EXPECT_FALSE(banner->mAssetName_TW.empty());
      if (banner->mStartDay < 0) {
        // find compares pointers, so the list for a day must hand out the same banner objects as
        // GetAll.
        EXPECT_NE(std::find(shown.begin(), shown.end(), banner), shown.end()) << "banner " << banner->mKind;
      }
    }
  }
}

// Steps a fake clock over a month's end and a year's end. Claims are written as month times 100
// plus day, so 131 is 31 January and 1231 is 31 December. The order of the steps matters, as each
// clock change builds on the state before it and the January cycle is compared again at the end.
TEST_F(SampleBundleShopTest, DailyLoginFollowsTheDeviceMonthAcrossItsEnd) {
  // Every calendar month has its cycle, one reward a day of the month (a leap February).
  for (int32_t month = 1; month <= 12; ++month) {
    SCOPED_TRACE("cycle " + std::to_string(month));
    const auto cycle = DailyLoginRewardTable::Get(month);
    ASSERT_NE(cycle, nullptr);
    EXPECT_NE(PawnTable::Get(cycle->mCurPawn), nullptr);
    // 2028 is a leap year, so the February cycle must hold 29 rewards; any other month has its
    // usual length.
    EXPECT_EQ(static_cast<int32_t>(cycle->mRewards.size()), DateTime::DaysInMonth(2028, month));
    for (const auto& day : cycle->mRewards) ExpectValidMerch(day->mReward, "login reward");
  }

  // The device clock stands at 23:30 on 31 January (UTC+8), then moves past midnight.
  auto clock = std::make_shared<FakeClock>(DateTime::FromDate(2027, 1, 31, 15, 30).Ticks(), 8 * 60);
  Clock::Install(clock);
  // Puts the system clock back when the test leaves its scope, including the early return of a
  // failed ASSERT. Without it, later tests in the same process would keep running on the fake
  // time.
  struct ClockRestore {
    ~ClockRestore() { Clock::InstallSystem(); }
  } restore;

  const auto january = DailyLoginRewardTable::GetOfCurrentMonth();
  ASSERT_NE(january, nullptr);
  EXPECT_EQ(january->mIndex, 1);
  // Day 31 claimed: the cycle shown is still January's and the last claim its last day.
  EXPECT_EQ(DailyLoginRewardTable::GetCurCycle(131, true), january);
  const auto lastDay = DailyLoginRewardTable::GetCurDay(131);
  ASSERT_NE(lastDay, nullptr);
  EXPECT_EQ(lastDay, january->mRewards.back());
  EXPECT_EQ(lastDay->mRewardType, DailyLoginRewardTable::RewardType::Special);

  clock->Advance(60 * 60);  // 00:30 on 1 February on the device, still 31 January in UTC
  // Here the device date and the UTC date fall in different months, so a lookup that used UTC
  // would still return January and fail.
  const auto february = DailyLoginRewardTable::GetOfCurrentMonth();
  ASSERT_NE(february, nullptr);
  EXPECT_EQ(february->mIndex, 2);
  // January is all claimed and today's claim not made: the next cycle is February's.
  EXPECT_EQ(DailyLoginRewardTable::GetCurCycle(131, false), february);
  const auto firstDay = DailyLoginRewardTable::GetCurDay(201);
  ASSERT_NE(firstDay, nullptr);
  EXPECT_EQ(firstDay, february->mRewards.front());
  EXPECT_EQ(DailyLoginRewardTable::GetCurDay(200), nullptr);  // nothing claimed yet in February
  EXPECT_EQ(DailyLoginRewardTable::GetCurDay(230), nullptr);  // February has no 30th day

  // The year's end wraps from December to January.
  clock->SetUtcTicks(DateTime::FromDate(2027, 12, 31, 16, 30).Ticks());
  ASSERT_NE(DailyLoginRewardTable::GetOfCurrentMonth(), nullptr);
  EXPECT_EQ(DailyLoginRewardTable::GetOfCurrentMonth()->mIndex, 1);
  // Cycles belong to a month and not to a year, so January 2028 yields the same row object that
  // was fetched for January 2027.
  EXPECT_EQ(DailyLoginRewardTable::GetCurCycle(1231, false), january);
}

TEST_F(SampleBundleShopTest, EventRewardsRiseAndNameExistingRewards) {
  int32_t previous = 0;
  std::set<int32_t> ids;
  for (const auto& reward : ConveneRewardTable::GetAll()) {
    const std::string where = "convene reward " + std::to_string(reward->mRewardID);
    EXPECT_TRUE(ids.insert(reward->mRewardID).second) << where;
    // The amount must rise over the whole table in file order, and the first must be above zero.
    EXPECT_GT(reward->mAmount, previous) << where;
    previous = reward->mAmount;
    ExpectValidList(reward->mRewards, where);
  }

  // Both early-stage sets: three tiers of rising points, each reachable by the set's quests.
  const auto checkSet = [&](const EventEarlyAdopterTable::Quests& quests, auto getTier, int32_t pointMax,
                            const char* set) {
    SCOPED_TRACE(set);
    ASSERT_FALSE(quests.empty());
    int32_t total = 0;
    for (const auto& quest : quests) {
      EXPECT_GT(quest->mPoints, 0);
      EXPECT_GE(quest->mGroup, 1);
      // Sums the points of all quests in the set, which is the most a player can collect and is
      // compared with the last tier below.
      total += quest->mPoints;
    }
    int32_t last = 0;
    for (int16_t index = 0; index < 3; ++index) {
      const auto tier = getTier(index);
      ASSERT_NE(tier, nullptr) << "tier " << index;
      EXPECT_GT(tier->mPointRequirement, last);
      last = tier->mPointRequirement;
      bool gives = false;
      for (const auto& merch : tier->mRewards) {
        ExpectEmptyOrValidMerch(merch, "tier reward");
        gives = gives || merch->mType != MerchType::Nothing;
      }
      EXPECT_TRUE(gives) << "tier " << index << " gives nothing";
    }
    // The stated maximum must be the third tier's requirement, and the quests must add up to at
    // least that. Quests worth 40, 30 and 30 make 100, which reaches a last tier of 100 but not
    // one of 120.
    EXPECT_EQ(pointMax, last);
    EXPECT_LE(pointMax, total) << "the last tier cannot be reached";
  };
  checkSet(EventEarlyAdopterTable::GetAll(), &EventEarlyAdopterTable::GetTier, EventEarlyAdopterTable::GetPointMax(),
           "early adopter");
  checkSet(EventEarlyAdopterTable::GetAllNew(), &EventEarlyAdopterTable::GetTierNew,
           EventEarlyAdopterTable::GetPointMaxNew(), "early stage");

  const auto& spans = EventRoyalSupplyTable::GetSpanList();
  ASSERT_FALSE(spans.empty());
  // A span must last some time: equal begin and end fail.
  for (const auto& span : spans) EXPECT_LT(span->mBeginServerDateTime.Ticks(), span->mEndServerDateTime.Ticks());
  const auto& info = EventRoyalSupplyTable::GetInfo();
  EXPECT_GT(info.mSummonPack, 0);
  EXPECT_GT(info.mSummonPackPrice, 0);
  EXPECT_GT(info.mMoneyPackPrice, 0);
}

// Checks milestones first, then the quest groups that refer to them by position, then
// achievements, which are independent of both.
TEST_F(SampleBundleShopTest, MilestonesAndAchievementsReferenceExistingQuestsAndRewards) {
  const auto& milestones = MilestoneTable::AllData();
  ASSERT_GE(milestones.size(), 2u);
  int32_t previousLevel = 0;
  for (size_t i = 0; i < milestones.size(); ++i) {
    const auto& milestone = milestones[i];
    SCOPED_TRACE("milestone " + std::to_string(i));
    // The index must equal the position in the list, because the quest groups below are matched to
    // milestones by position.
    EXPECT_EQ(milestone->mIndex, static_cast<int16_t>(i));
    EXPECT_GT(milestone->mPromoteAccountLevel, previousLevel);
    previousLevel = milestone->mPromoteAccountLevel;
    EXPECT_NE(AccountLevelTable::Get(milestone->mPromoteAccountLevel), nullptr) << "an unreachable account level";
    // Promotion rewards may have empty slots, while each daily reward below must be real and their
    // number must match the row.
    for (const auto& reward : milestone->mRewards) ExpectEmptyOrValidMerch(reward, "milestone reward");
    EXPECT_EQ(static_cast<int32_t>(milestone->mDailyRewards.size()), milestone->mDailyRewardNum);
    for (const auto& reward : milestone->mDailyRewards) ExpectValidMerch(reward, "milestone daily reward");
    EXPECT_FALSE(milestone->mMaleIconAssetName.empty());
    EXPECT_FALSE(milestone->mFemalePortraitAssertName.empty());
    // Bonuses are fractions from 0 up to but not including 1, so 0.15 passes and a percentage
    // written as 15 fails.
    for (const float bonus : {milestone->mAccountExpBonus, milestone->mPawnExpBonus, milestone->mSilverBonus,
                              milestone->mItemBonus1, milestone->mItemBonus2, milestone->mItemBonus3}) {
      EXPECT_TRUE(bonus >= 0.0f && bonus < 1.0f);
    }
  }

  // Quest groups follow the milestones from 0; each below the last holds a mandatory
  // milestone quest, so promotion can be earned.
  const auto& groups = MilestoneQuestTable::GetAll();
  ASSERT_FALSE(groups.empty());
  // At most one group per milestone: with five milestones, five groups pass and six fail.
  EXPECT_LT(static_cast<int32_t>(groups.size()), static_cast<int32_t>(milestones.size()) + 1);
  std::set<int32_t> quests;
  for (size_t g = 0; g < groups.size(); ++g) {
    bool mandatory = false;
    for (const auto& row : groups[g]) {
      SCOPED_TRACE("milestone quest " + std::to_string(row->mKind));
      EXPECT_EQ(row->mMilestoneIndex, static_cast<int16_t>(g));
      const auto quest = QuestTable::Get(row->mQuestKind);
      ASSERT_NE(quest, nullptr);
      EXPECT_EQ(quest->mType, QuestType::Milestone);
      // The set spans all groups, so a quest kind may be used by one milestone row only, even
      // across different milestones.
      EXPECT_TRUE(quests.insert(row->mQuestKind).second) << "quest asked twice";
      // Zero marks a mandatory quest. A group without rows leaves the flag false and fails below.
      mandatory = mandatory || row->mMandatoryOrOptional == 0;
    }
    EXPECT_TRUE(mandatory) << "milestone " << g << " has no mandatory quest";
  }

  std::set<int32_t> ids;
  std::map<LeaderboardType, int32_t> lastScore;
  for (const auto& achievement : AchievementTable::AllData()) {
    const std::string where = "achievement " + std::to_string(achievement->mID);
    EXPECT_TRUE(ids.insert(achievement->mID).second) << where << " twice";
    // Count_1 is the exclusive end of the accepted types, so a row may not use it as its own type.
    EXPECT_TRUE(achievement->mType >= LeaderboardType::FactionRedScore && achievement->mType < LeaderboardType::Count_1)
        << where;
    // Scores must rise within each type in file order, while types may be interleaved. The first
    // score of a type is compared with a default 0 and so must be positive.
    EXPECT_GT(achievement->mScore, lastScore[achievement->mType]) << where;
    lastScore[achievement->mType] = achievement->mScore;
    ExpectValidMerch(achievement->mReward, where);
  }
  // Given to the lookup, Count_1 stands for all types, so the result must be as long as the whole
  // table.
  EXPECT_EQ(AchievementTable::GetAll(LeaderboardType::Count_1).size(), AchievementTable::AllData().size());
}

// Gathers the keys once, then checks the full list in each language. A key named by several rows
// is checked several times, so a missing text is reported for each row that needs it.
TEST_F(SampleBundleShopTest, EveryKeyTheShopRowsNameHasATextInEveryLanguage) {
  std::vector<std::pair<std::string, std::string>> keys;  // key, the row that names it
  const auto add = [&keys](const std::string& key, const std::string& where) { keys.emplace_back(key, where); };
  for (const auto& [kind, bundle] : BundleTable::GetAll()) add(bundle->mNameKey, "promotion bundle");
  for (const auto& [kind, bundle] : DisparityBundleTable::GetAll()) add(bundle->mNameKey, "disparity bundle");
  for (const auto& [kind, bundle] : MaterialBundleTable::GetAll()) add(bundle->mNameKey, "material bundle");
  add("disparity_bonus_multiply", "bonus figure");
  // This key is stored as a number and has to be turned into text before it can be looked up.
  for (const auto& [level, row] : VipLevelTable::GetAll()) add(std::to_string(row->mUpgradeDescKey), "VIP level");
  for (const auto& plan : GrowthPlanTypeTable::AllData()) add(plan->mNameKey, "growth plan");
  for (const auto& event : MissionShopTable::AllData()) {
    for (const auto* key :
         {&event->mNameKey, &event->mTraitKey, &event->mSkillDescKey, &event->mPawnDescKey, &event->mSkinDescKey}) {
      add(*key, "mission shop event " + std::to_string(event->mID));
    }
  }
  for (const auto& [kind, product] : SelectableProductsListTable::getDataList()) {
    add(product->mNameKey, "selectable product");
    add(product->mDescKey, "selectable product");
  }
  add("selectable_product_value_text", "selectable product value");
  for (const auto& milestone : MilestoneTable::AllData()) add(milestone->mNameKey, "milestone");
  for (const auto& group : MilestoneQuestTable::GetAll()) {
    for (const auto& row : group) add(row->mDescKey, "milestone quest " + std::to_string(row->mKind));
  }
  for (const auto& achievement : AchievementTable::AllData()) {
    add(achievement->mNameKey, "achievement");
    add(achievement->mDescKey, "achievement");
  }
  ASSERT_FALSE(keys.empty());
  for (const auto language :
       {SystemLanguage::English, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional}) {
    // The language is global state and must be set before the lookups of its round.
    Localization::SetLanguage(language);
    // Confirms that the switch took effect; otherwise the round would test the previous language
    // again and pass for the wrong reason.
    ASSERT_EQ(Localization::language(), language);
    for (const auto& [key, where] : keys) {
      // An empty result counts as a missing text, so a key whose text is present but blank fails
      // too.
      EXPECT_FALSE(Localization::Get(key).empty())
          << where << " names \"" << key << "\" without a text in " << SystemLanguageName(language);
    }
  }
}

}  // namespace
