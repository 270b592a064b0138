// The sample game's summon, tarot, strategy, synergy, skill, skin, quest, festival,
// login-reward, month card, fund, shop bundle, loot, loot crate and market shop tables as
// the client loads them from the packed bundle: each text loads cleanly, and every id a
// row names resolves to a row of the right kind (heroes, gear, quests, crates, keys,
// goods, festival entries, product identifiers). The content is described in
// docs/sample-game.md.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "core/Defines.h"
#include "platform/Asset.h"
#include "platform/Log.h"
#include "support/PackedSampleBundle.h"
#include "support/SampleMerch.h"
#include "tables/AbilityTable.h"
#include "tables/BattleAbilityType.h"
#include "tables/DisparityBundleTable.h"
#include "tables/FestivalDailyLoginTable.h"
#include "tables/FestivalEventBundleTable.h"
#include "tables/FestivalEventTable.h"
#include "tables/FestivalSeasonTable.h"
#include "tables/FirstRechargeTable.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"
#include "tables/GoldBundleTable.h"
#include "tables/LootTable.h"
#include "tables/LootcrateKeyTable.h"
#include "tables/LootcrateTable.h"
#include "tables/MarketshopTable.h"
#include "tables/MaterialBundleTable.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "tables/MonthCardTable.h"
#include "tables/MonthCardTaskTable.h"
#include "tables/MonthFundRewardTable.h"
#include "tables/MonthFundTypeTable.h"
#include "tables/MonthTaskMode.h"
#include "tables/MonthlyBundleTable.h"
#include "tables/NewComerLoginRewardTable.h"
#include "tables/OnlineRewardTable.h"
#include "tables/PawnTable.h"
#include "tables/PeriodicalBundleTable.h"
#include "tables/PopupBundleTable.h"
#include "tables/QuestChainTable.h"
#include "tables/QuestCondition.h"
#include "tables/QuestTable.h"
#include "tables/QuestType.h"
#include "tables/RealmEncounterTable.h"
#include "tables/RealmEncounterType.h"
#include "tables/ShopBundlesTable.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "tables/ShopType.h"
#include "tables/SkillHandbookTable.h"
#include "tables/SkillScrollSalvageTable.h"
#include "tables/SkillUpgradeTable.h"
#include "tables/SkinReinforceTable.h"
#include "tables/SkinshopBundleTable.h"
#include "tables/SummonAppointTable.h"
#include "tables/SummonPawnType.h"
#include "tables/SummonPoolTable.h"
#include "tables/SummonPoolType.h"
#include "tables/TarotCardCostTable.h"
#include "tables/TarotCardMerchTable.h"
#include "tables/TeamStrategyOptionUnlockTable.h"
#include "tables/TeamSynergyTable.h"

namespace {

// Rarities count from 1 to this value, while rate arrays are indexed from 0, so rarity r sits at
// slot r - 1. The weight loop below reads slots 0 to 9, so raising this constant needs an entry
// rate array at least as long.
constexpr int32_t kMaxHeroRarity = 10;
// The pool the wish list draws its candidates from, and the rarity a candidate is
// pulled at and no lower.
constexpr int32_t kWishListPool = 2;
constexpr int32_t kWishListRarity = 5;
// The appointment pool the tutorial opens.
constexpr int32_t kTutorialAppointPool = 20000;

// The difference is absolute and the bound is inclusive. A NaN on either side makes the comparison
// false, so a broken rate fails the check instead of slipping through.
bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// A campaign chapter id: catalogue * 1000 + index, both from 1.
bool IsChapterId(int32_t chapter) { return chapter / 1000 >= 1 && chapter % 1000 >= 1; }

// The asset names this file covers and whether their table holds rows.
const std::vector<std::pair<std::string, std::function<bool()>>>& ContentTables() {
  // The list is built once, on the first call. Building it touches no table, because each lambda
  // asks its table for rows only when it is invoked, which happens after the fixture has done its
  // loading. A table added to the bundle is covered by the first test only once it has an entry
  // here. The festival event entry looks at the login list of season 1 alone.
  static const std::vector<std::pair<std::string, std::function<bool()>>> tables = {
      {"SummonPoolData", [] { return !SummonPoolTable::GetAll().empty(); }},
      {"SummonAppointData", [] { return !SummonAppointTable::AllData().empty(); }},
      {"TarotCardCostData", [] { return !TarotCardCostTable::AllData().empty(); }},
      {"TarotCardMerchData", [] { return !TarotCardMerchTable::AllData().empty(); }},
      {"TeamStrategyOptionUnlockData", [] { return !TeamStrategyOptionUnlockTable::GetAll().empty(); }},
      {"TeamSynergyData", [] { return !TeamSynergyTable::GetAll().empty(); }},
      {"SkillHandbookData", [] { return !SkillHandbookTable::GetSkillsDisplay().empty(); }},
      {"SkillScrollSalvageData", [] { return !SkillScrollSalvageTable::GetAll().empty(); }},
      {"SkillUpgradeData", [] { return !SkillUpgradeTable::GetAll().empty(); }},
      {"SkinReinforceData", [] { return !SkinReinforceTable::GetAll().empty(); }},
      {"SkinshopBundleData", [] { return !SkinshopBundleTable::GetAll().empty(); }},
      {"QuestData", [] { return !QuestTable::GetAll().empty(); }},
      {"QuestChainData", [] { return !QuestChainTable::GetAll().empty(); }},
      {"RealmEncounterData", [] { return !RealmEncounterTable::GetAll().empty(); }},
      {"FestivalSeasonData", [] { return !FestivalSeasonTable::GetFestivalEventList().empty(); }},
      {"FestivalEventData", [] { return !FestivalEventTable::GetFestivalDailyList(1).empty(); }},
      {"FestivalDailyLoginData", [] { return !FestivalDailyLoginTable::GetFestivalDailyLoginList().empty(); }},
      {"FestivalEventBundleData", [] { return !FestivalEventBundleTable::GetFestivalBundleList().empty(); }},
      {"NewComerLoginRewardData", [] { return !NewComerLoginRewardTable::GetNewComerRewardList().empty(); }},
      {"OnlineRewardData", [] { return !OnlineRewardTable::AllData().empty(); }},
      {"MonthCardData", [] { return !MonthCardTable::AllData().empty(); }},
      {"MonthCardTaskData", [] { return !MonthCardTaskTable::AllData().empty(); }},
      {"MonthFundTypeData", [] { return !MonthFundTypeTable::AllData().empty(); }},
      {"MonthFundRewardData", [] { return !MonthFundRewardTable::AllData().empty(); }},
      {"ShopBundlesVipPointData", [] { return !ShopBundlesVipPointTable::GetAll().empty(); }},
      {"PeriodicalBundleData", [] { return !PeriodicalBundleTable::GetAll().empty(); }},
      {"PopupBundleData", [] { return !PopupBundleTable::GetAll().empty(); }},
      {"MonthlyBundleData", [] { return !MonthlyBundleTable::GetAll().empty(); }},
      {"FirstRechargeData", [] { return !FirstRechargeTable::GetAll().empty(); }},
      {"LootData", [] { return !LootTable::GetAll().empty(); }},
      {"LootcrateData", [] { return !LootcrateTable::GetAll().empty(); }},
      {"LootcrateKeyData", [] { return !LootcrateKeyTable::GetAll().empty(); }},
      {"MarketshopData", [] { return !MarketshopTable::GetAll().empty(); }},
  };
  return tables;
}

// GoogleTest creates a fresh fixture object for each TEST_F, so what one test gathers in its sets
// and counters is not seen by another. The tables themselves are reached through static calls and
// not through this object.
class SampleBundleContentTest : public PackedSampleBundleFixture {
 protected:
  static std::shared_ptr<MerchInfo> Merch(int32_t type, int32_t data0, int32_t data1) {
    auto merch = std::make_shared<MerchInfo>();
    merch->Set(type, data0, data1);
    return merch;
  }
};

TEST_F(SampleBundleContentTest, EveryTextLoadsCleanlyAndHoldsRows) {
  // Comparing the whole list with an empty one, rather than testing for emptiness, makes a failure
  // print the collected messages.
  EXPECT_EQ(mProblems, std::vector<std::string>{});  // no load error, no duplicate-key warning
  // The three checks separate the ways a table can end up empty: the asset is absent from the
  // bundle, the table is unknown to the registry, or it was found but produced no rows. They are
  // EXPECTs, so one bad table does not hide the ones after it.
  for (const auto& [asset, isFilled] : ContentTables()) {
    EXPECT_NE(ABM::Load<TextAsset>("tables", asset), nullptr) << asset << " is not in the bundle";
    EXPECT_NE(Table::Find(asset), nullptr) << asset << " is not registered";
    EXPECT_TRUE(isFilled()) << asset << " loaded no rows";
  }
}

TEST_F(SampleBundleContentTest, SummonPoolsOfferSampleHeroesAtRatesThatAddUp) {
  // Without this guard an empty pool table would let the loop run zero times and the checks inside
  // it pass unseen.
  ASSERT_FALSE(SummonPoolTable::GetAll().empty());
  for (const auto& [kind, pool] : SummonPoolTable::GetAll()) {
    SCOPED_TRACE("pool " + std::to_string(kind));
    EXPECT_TRUE(SummonPoolTable::PoolAvailable(kind, 0)) << "a pool that never opens";
    EXPECT_TRUE(pool->mResourceType == 0 || pool->mResourceType == 1 || pool->mResourceType == 3005);
    EXPECT_GT(pool->mPrice, 0);
    EXPECT_GE(pool->mRequireAccountLevel, 1);
    // Zero stands for a pool without a chapter requirement. Anything else must have both parts of
    // a chapter id: 1001 passes (1001 / 1000 = 1, 1001 % 1000 = 1), while 1000 fails because its
    // index part is 0.
    EXPECT_TRUE(pool->mRequirement == 0 || IsChapterId(pool->mRequirement));
    // The lucky share is summed further down from this rarity upward, so a value above the range
    // would leave that sum at zero for every streak and make the growth check meaningless.
    EXPECT_TRUE(1 <= pool->mPityRarity && pool->mPityRarity <= kMaxHeroRarity);
    ASSERT_FALSE(pool->mEntries.empty());

    // Each hero exists and is weighted only at rarities it can be pulled at; the pool's
    // total is the sum of its heroes' weights (a Normal pool states it in two columns).
    int64_t weights = 0;
    for (const auto& [pawn, entry] : pool->mEntries) {
      const auto hero = PawnTable::Get(pawn);
      ASSERT_NE(hero, nullptr) << "hero " << pawn;
      // Every rarity is visited, not just those in the hero's pull range, because the point is to
      // find weights placed outside it.
      for (int32_t rarity = 1; rarity <= kMaxHeroRarity; ++rarity) {
        const int32_t weight = entry.mRarityRates[static_cast<size_t>(rarity - 1)];
        EXPECT_GE(weight, 0);
        // A zero weight is fine at any rarity. A hero with a pull range of 3 to 5 may have
        // positive weights in slots 2, 3 and 4 and must have zero in the others.
        if (weight > 0) {
          EXPECT_TRUE(hero->mPullRarityMin <= rarity && rarity <= hero->mPullRarityMax)
              << "hero " << pawn << " weighted at rarity " << rarity;
        }
        // The weight is added even when it sits at a wrong rarity, so the total check reports only
        // a mismatch of sums. The sum is 64-bit, so many large 32-bit weights cannot overflow it.
        weights += weight;
      }
    }
    EXPECT_EQ(weights, pool->mTotalWeight);
    // The comparison is strict, so some weight remains on the normal side at the base rates. That
    // is the weight the lucky side can gain as the pity streak grows.
    EXPECT_LT(pool->mLuckyWeight, pool->mTotalWeight);
    EXPECT_EQ(std::accumulate(pool->mLuckyWeightEachRarity.begin(), pool->mLuckyWeightEachRarity.end(), 0),
              pool->mLuckyWeight);

    // Rarity rates and hero rates each add up to one at every pity streak, and the
    // lucky rarities only gain as the streak grows. The weight the normal side gives up
    // is rounded to a whole weight, so the sum may miss one by half a weight.
    const double tolerance = 0.5 / pool->mTotalWeight + 1e-5;
    // Starts below any possible share, so the first streak passes the growth check and only sets
    // the baseline for the next one.
    double previousLucky = -1;
    // Samples the start, one miss, the halfway point, the cap and a streak past the cap; a maximum
    // of 10 gives 0, 1, 5, 10 and 15. The order must not descend, since each lucky share is
    // compared with the one before it. That holds for a maximum of 2 or more.
    for (const int32_t streak : {0, 1, pool->mMaxPityStreak / 2, pool->mMaxPityStreak, pool->mMaxPityStreak + 5}) {
      SCOPED_TRACE("pity streak " + std::to_string(streak));
      const auto rates = pool->GetRarityPercentageRates(streak);
      double sum = 0;
      double lucky = 0;
      for (size_t k = 0; k < rates.size(); ++k) {
        EXPECT_GE(rates[k], 0.0f);
        sum += rates[k];
        // Slot k holds rarity k + 1, so a pity rarity of 5 adds up slots 4 and higher.
        if (static_cast<int32_t>(k) + 1 >= pool->mPityRarity) lucky += rates[k];
      }
      // With a total weight of 10000 the tolerance is 0.5 / 10000 + 0.00001 = 0.00006, so a sum of
      // 1.00005 passes and 1.0001 fails.
      EXPECT_TRUE(Near(sum, 1.0, tolerance)) << sum;
      // An unchanged share is accepted, as happens past the cap, and the small slack keeps
      // floating-point noise from looking like a drop.
      EXPECT_GE(lucky + 1e-6, previousLucky);
      previousLucky = lucky;
      double heroes = 0;
      // The same streak is added up a second way, hero by hero. This catches a per-hero rate that
      // disagrees with the rarity rates even when those are right on their own.
      for (const auto& [pawn, entry] : pool->mEntries) heroes += pool->GetPawnPercentageRate(pawn, streak);
      EXPECT_TRUE(Near(heroes, 1.0, tolerance)) << heroes;
    }
  }

  // The wish list finds candidates in its pool: heroes pulled there at rarity 5 and no lower.
  const auto wishPool = SummonPoolTable::Get(kWishListPool);
  ASSERT_NE(wishPool, nullptr);
  std::set<int32_t> candidates;
  for (const auto& [pawn, entry] : wishPool->mEntries) {
    // The test is for equality, not for at least: a hero whose lowest rarity in the pool lies
    // above 5 is no candidate either.
    if (entry.GetMinSummonRarity() == kWishListRarity) candidates.insert(pawn);
  }
  EXPECT_GE(candidates.size(), 2u);

  // The appointment pool the tutorial opens holds every hero that can be appointed.
  const auto appointPool = SummonPoolTable::Get(kTutorialAppointPool);
  ASSERT_NE(appointPool, nullptr);
  EXPECT_EQ(appointPool->mType, SummonPoolType::AppointQuality);
  ASSERT_FALSE(SummonAppointTable::AllData().empty());
  std::set<int32_t> keys;
  for (const auto& row : SummonAppointTable::AllData()) {
    SCOPED_TRACE("appointment " + std::to_string(row->mKeyId));
    // insert returns a pair whose second member is false when the value was already present. The
    // same idiom finds repeated ids throughout these tests.
    EXPECT_TRUE(keys.insert(row->mKeyId).second) << "repeated key";
    // The next lines read through this pointer, so a null must end the test here rather than crash
    // it.
    ASSERT_NE(row->mMerchPawn, nullptr);
    EXPECT_EQ(row->mMerchPawn->mType, MerchType::Pawn);
    ExpectValidMerch(row->mMerchPawn, "appointment");
    // For a hero reward mData0 is the hero id, which is also the key of the pool's entries. The
    // check runs from appointment rows to the pool; a hero in the pool without an appointment row
    // is not reported.
    EXPECT_EQ(appointPool->mEntries.count(row->mMerchPawn->mData0), 1u) << "hero not in the appointment pool";
  }
}

// The rate viewer shows rarities 1, 3 and 5 as whole percents: in every pool they carry
// all the weight, add up to 100 as shown, and the epic rarity is never shown as none.
TEST_F(SampleBundleContentTest, SummonPoolsShowQualityRatesThatAddUpToAHundred) {
  for (const auto& [kind, pool] : SummonPoolTable::GetAll()) {
    SCOPED_TRACE("pool " + std::to_string(kind));
    // Streak 0 gives the base rates, before any pity shift.
    const auto rates = pool->GetRarityPercentageRates(0);
    long shown = 0;
    // Each rate is rounded on its own before adding, just as a player would add the displayed
    // figures. Rates of 33.4, 33.3 and 33.3 percent therefore show 33 + 33 + 33 = 99 and fail,
    // although they sum to 100 exactly. Weight on rarity 2 or 4 fails too: 2 percent there leaves
    // only 98 for the three shown.
    for (const size_t rarity : {1u, 3u, 5u}) shown += std::lround(rates[rarity - 1] * 100.0f);
    EXPECT_EQ(shown, 100);
    // Slot 4 is rarity 5. A rate of 0.4 percent rounds to 0 and fails, while 0.6 percent rounds to
    // 1 and passes.
    EXPECT_GE(std::lround(rates[4] * 100.0f), 1) << "epic heroes shown at 0%";
  }
}

TEST_F(SampleBundleContentTest, TarotBoardHasOneSpecialCardDistinctPositionsAndValidRewards) {
  for (const auto type : {TarotCardCostTable::Type::Once, TarotCardCostTable::Type::Batch}) {
    const auto costs = TarotCardCostTable::GetCostList(static_cast<int32_t>(type));
    EXPECT_FALSE(costs.empty()) << "draw type " << static_cast<int32_t>(type);
    for (const auto& cost : costs) ExpectValidMerch(cost, "tarot cost");
  }

  // These three collect what the board check needs: how many special cards exist, the weight of
  // the normal ones, and the places they occupy. They must be filled by the whole loop before
  // anything below compares them.
  int32_t specials = 0;
  int32_t normalWeights = 0;
  std::set<int32_t> positions;
  for (const auto& card : TarotCardMerchTable::AllData()) {
    const std::string where = "tarot card " + std::to_string(card->mKeyId);
    const auto reward = TarotCardMerchTable::GetMerch(card->mKeyId);
    ExpectValidMerch(reward, where);
    switch (static_cast<TarotCardMerchTable::Type>(card->mTypeId)) {
      case TarotCardMerchTable::Type::Special:
        // A special card is only counted here. Its place on the board is fixed, so it adds neither
        // a position nor a weight.
        ++specials;
        break;
      // Hero cards must reward a hero, but they take no board position and no normal weight. The
      // board size expected later is therefore the normal positions plus one.
      case TarotCardMerchTable::Type::Pawn:
        EXPECT_EQ(reward->mType, MerchType::Pawn) << where;
        break;
      case TarotCardMerchTable::Type::Normal:
        EXPECT_GT(card->mPercent, 0) << where;
        EXPECT_GT(card->mPositionId, 0) << where << " is not on the board";
        EXPECT_TRUE(positions.insert(card->mPositionId).second) << where << " shares its position";
        normalWeights += card->mPercent;
        break;
      // A type id outside the enum can arrive from the data, because the cast above does not check
      // it. This branch turns such a row into a failure.
      default:
        ADD_FAILURE() << where << " has card type " << card->mTypeId;
    }
  }
  EXPECT_EQ(specials, 1);
  EXPECT_FALSE(TarotCardMerchTable::GetPawnList().empty());
  // The table's own total must equal the sum of the normal cards alone; counting a special or hero
  // card in it would lower every normal card's share.
  EXPECT_EQ(TarotCardMerchTable::normalRate(), normalWeights);
  // The odds panel writes a normal card's share with up to four decimals: the sample
  // weights give every card a share of whole hundredths of a percent, so all read alike.
  for (const auto& card : TarotCardMerchTable::AllData()) {
    // The second condition keeps the remainder below from dividing by zero when no normal card has
    // weight; the failures for that have already been reported by then.
    if (static_cast<TarotCardMerchTable::Type>(card->mTypeId) == TarotCardMerchTable::Type::Normal &&
        normalWeights > 0) {
      // Share times 10000 counts hundredths of a percent. A weight of 25 out of 400 gives 250000 %
      // 400 = 0, which is 6.25 percent, while 1 out of 300 gives 10000 % 300 = 100 and fails, as
      // 0.3333... percent has no short form. Widening before the multiplication matters because a
      // 32-bit product would overflow for weights above 214748.
      EXPECT_EQ(int64_t{card->mPercent} * 10000 % normalWeights, 0) << "tarot card " << card->mKeyId;
    }
  }
  // The board: the special card at 0 and the normal cards at 1, 2, ... without a gap.
  LogCapture log;
  // The capture has to exist before this call, since the check after it searches the messages
  // logged while the board is being put together.
  const auto board = TarotCardMerchTable::GetMerchList();
  EXPECT_FALSE(log.Contains("board position")) << "a board position is taken twice";
  // A card dropped because of a clash would make the board smaller than the number of distinct
  // positions plus the special card.
  ASSERT_EQ(board.size(), positions.size() + 1);
  // The upper bound is inclusive: nine normal cards mean positions 0 to 9. As the size is already
  // known to match, finding each of these leaves no room for a gap or a stray position.
  for (int32_t position = 0; position <= static_cast<int32_t>(positions.size()); ++position) {
    EXPECT_EQ(board.count(position), 1u) << "board position " << position;
  }
}

TEST_F(SampleBundleContentTest, StrategyUnlocksNameRealOptionsAndSynergiesCoverEveryTeam) {
  ASSERT_FALSE(TeamStrategyOptionUnlockTable::GetAll().empty());
  // Maps each section to its highest option number. When a section gains an option, its number
  // here must grow as well, or the new unlock row is rejected.
  const std::map<int32_t, int32_t> lastOption = {{TeamStrategyOptionUnlockTable::kTargetSection, 7},
                                                 {TeamStrategyOptionUnlockTable::kUltraSection, 3},
                                                 {TeamStrategyOptionUnlockTable::kSupportSection, 3}};
  for (const auto& [key, row] : TeamStrategyOptionUnlockTable::GetAll()) {
    SCOPED_TRACE("strategy option " + std::to_string(key));
    // A key is section * 1000 + option, so 2003 splits into section 2 and option 3.
    const auto section = lastOption.find(key / 1000);
    ASSERT_NE(section, lastOption.end());
    // Option 0 of each section is the default, open to everyone.
    EXPECT_TRUE(1 <= key % 1000 && key % 1000 <= section->second);
    // A row may ask for a VIP level, a chapter or both. With neither it would gate nothing, and
    // the option would belong with the open defaults.
    EXPECT_TRUE(row->mRequireVIPlevel > 0 || row->mRequireCampaignChapter > 0) << "a row that unlocks nothing";
    EXPECT_TRUE(row->mRequireCampaignChapter <= 0 || IsChapterId(row->mRequireCampaignChapter));
  }

  // Every faction make-up of a team of four (0 = an empty slot) finds each synergy the
  // rule asks for; the table logs a warning for a missing one.
  std::set<int32_t> activated;
  {
    // The inner block limits the capture to the sweep, so messages from the gear and ability
    // lookups further down are not judged here.
    LogCapture log;
    // Four slots with six values each (0 to 5) give 6^4 = 1296 teams. Every ordering of the same
    // factions is visited too, so a result that depended on slot order would also be exercised.
    for (int32_t code = 0; code < 6 * 6 * 6 * 6; ++code) {
      // The code is read as a four-digit number in base 6, lowest digit first. Code 8 becomes 8 %
      // 6 = 2, 8 / 6 % 6 = 1, 0 and 0. The last digit needs no remainder, because the largest
      // code, 1295, divided by 216 is 5.
      const std::vector<int32_t> factions = {code % 6, code / 6 % 6, code / 36 % 6, code / 216};
      for (const auto& row : TeamSynergyTable::GetActiveSynergy(factions)) activated.insert(row->mKind);
    }
    for (const auto& entry : log.Entries()) {
      EXPECT_LT(entry.level, LogLevel::Warning) << entry.message;
    }
  }
  std::set<int32_t> gearKinds;
  for (const auto& row : TeamSynergyTable::GetAll()) {
    SCOPED_TRACE("synergy " + std::to_string(row->mKind));
    // This is the opposite direction of the sweep: the sweep shows that every team is served, this
    // shows that every row is reachable by at least one team.
    EXPECT_EQ(activated.count(row->mKind), 1u) << "a synergy no team activates";
    EXPECT_TRUE(98000 <= row->mGearKind && row->mGearKind <= 98999);
    // Two synergies with one gear kind would hand out the same gear and so the same stats.
    EXPECT_TRUE(gearKinds.insert(row->mGearKind).second) << "shares its gear kind";
    EXPECT_FALSE(row->mDescKey.empty());
    // Battle set-up hands each side a bare gear (level 0) of the synergy's kind, whose
    // permanent stats the hero rules fold into every member. Only gear types that never
    // grow keep their base values at level 0; skills would join the skill index.
    const auto gear = GearTable::Get(row->mGearKind);
    ASSERT_NE(gear, nullptr) << "no gear row for gear kind " << row->mGearKind;
    EXPECT_TRUE(gear->mType == GearType::Bond || gear->mType == GearType::Suit || gear->mType == GearType::Trait ||
                gear->mType == GearType::Harmonic)
        << "gear type " << static_cast<int32_t>(gear->mType);
    int32_t stats = 0;
    for (const int32_t abilityKind : gear->mAbilityKind) {
      // Zero marks an unused ability slot. It is skipped before the lookup and does not count as
      // an effect.
      if (abilityKind == 0) continue;
      const auto ability = AbilityTable::Get(abilityKind);
      ASSERT_NE(ability, nullptr) << "ability " << abilityKind << " is missing";
      EXPECT_TRUE(ability->mType == BattleAbilityType::PermanentBaseStat ||
                  ability->mType == BattleAbilityType::PermanentProportionalStat)
          << "ability " << abilityKind;
      ++stats;
    }
    // A gear whose ability slots are all zero passes the loop without a single check, so the count
    // is what catches it.
    EXPECT_GT(stats, 0) << "a synergy without an effect";
  }
  // A team of the sample's own heroes: three Red heroes and a Yellow one count as four.
  const std::vector<int32_t> team = {101, 102, 103, 110};
  const auto synergies = TeamSynergyTable::GetActiveSynergyOfPawnKinds(team);
  // Exactly one synergy is expected, not one for each smaller group inside the team. The assertion
  // also protects the access to element 0 below.
  ASSERT_EQ(synergies.size(), 1u);
  EXPECT_EQ(synergies[0]->mKind, 40);
}

TEST_F(SampleBundleContentTest, SkillAndSkinRowsNameSampleSkillsAndSkins) {
  // The handbook shows skills, each once, among them every skill a hero drops.
  std::set<int32_t> shown;
  for (const int32_t kind : SkillHandbookTable::GetSkillsDisplay()) {
    const auto skill = GearTable::Get(kind);
    ASSERT_NE(skill, nullptr) << "handbook skill " << kind;
    EXPECT_EQ(skill->mType, GearType::Skill) << "handbook skill " << kind;
    EXPECT_TRUE(shown.insert(kind).second) << "handbook skill " << kind << " twice";
  }
  for (const auto& [kind, hero] : PawnTable::GetAll()) {
    // The set must be complete before this loop, since it is what tells whether a hero's drop
    // skill is on display.
    EXPECT_EQ(shown.count(hero->mDropSkill), 1u) << "drop skill of hero " << kind;
    // Several heroes may drop the same skill, and the handbook names one source for it. Comparing
    // the drop skills instead of the hero ids accepts any of those heroes as the source.
    const auto source = PawnTable::Get(SkillHandbookTable::GetSourcePawn(hero->mDropSkill));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->mDropSkill, hero->mDropSkill);
  }

  // Every skill rarity salvages and levels up to the highest skill level, each level
  // dearer than the one before.
  std::set<int32_t> rarities;
  // Rarities are taken from every skill in the gear table, not just the handbook ones, so a new
  // rarity needs salvage and upgrade rows as soon as one skill uses it.
  for (const auto& [kind, skill] : GearTable::GetAllSkills()) rarities.insert(skill->mRarity);
  ASSERT_FALSE(rarities.empty());
  for (const int32_t rarity : rarities) {
    SCOPED_TRACE("skill rarity " + std::to_string(rarity));
    const auto salvage = SkillScrollSalvageTable::Get(rarity);
    ASSERT_NE(salvage, nullptr);
    EXPECT_GT(salvage->mMoneyGain, 0);
    // Starting from 0 also forces the first upgrade to cost something.
    int32_t previousCost = 0;
    // The level passed is the one being upgraded from. Rows are needed for 0 up to MaxSkillLevel -
    // 1, and none is asked for at the maximum, from which there is no further step.
    for (int32_t level = 0; level < Defines::MaxSkillLevel; ++level) {
      const auto step = SkillUpgradeTable::Get(rarity, level);
      ASSERT_NE(step, nullptr) << "level " << level;
      EXPECT_GT(step->mCost, previousCost) << "level " << level;
      previousCost = step->mCost;
    }
  }

  // Every complete skin reinforces through all four qualities, each step riskier and
  // stronger than the last; only skins have steps.
  for (const auto& [kind, skin] : GearTable::GetAllSkin()) {
    SCOPED_TRACE("skin " + std::to_string(kind));
    // One above the base rate, so that the strict comparison still lets the first step succeed at
    // exactly the base rate.
    int32_t previousRate = SkinReinforceTable::baseRate + 1;
    float previousScale = 0.0f;
    for (int16_t quality = 1; quality <= SkinReinforceTable::kQualityCount; ++quality) {
      const auto step = SkinReinforceTable::Get(kind, quality);
      ASSERT_NE(step, nullptr) << "quality " << quality;
      // Each rate must be below the last and above zero: 90, 70, 50, 30 would pass if the base
      // rate is at least 90, while 90, 70, 70, 30 fails at the third quality.
      EXPECT_TRUE(0 < step->mSuccessRate && step->mSuccessRate < previousRate) << "quality " << quality;
      EXPECT_GT(step->mScale, previousScale) << "quality " << quality;
      EXPECT_GT(step->mMaterialCount, 0);
      EXPECT_GT(step->mMoneyPrice, 0);
      previousRate = step->mSuccessRate;
      previousScale = step->mScale;
    }
  }
  // The loop above showed that every complete skin has its steps; this one shows that no steps
  // belong to anything else.
  for (const auto& [kind, row] : SkinReinforceTable::GetAll()) {
    EXPECT_TRUE(GearTable::GetAllSkin().Contains(kind)) << "reinforced skin " << kind << " is not a complete skin";
  }

  // Each skin shop bundle sells a complete skin of its own hero.
  for (const auto& [kind, bundle] : SkinshopBundleTable::GetAll()) {
    SCOPED_TRACE("skin bundle " + std::to_string(kind));
    EXPECT_TRUE(GearTable::IsValidSkinKindForPawn(bundle->mSkinKind, bundle->mPawnKind));
    ExpectValidMerch(bundle->mItem, "skin bundle item");
    EXPECT_EQ(bundle->mItem->mType, MerchType::Gear);
    // The skin kind appears twice in a bundle, once as its own column and once inside the item.
    // Both must agree, or the buyer would receive a different skin from the one checked against
    // the hero.
    EXPECT_EQ(bundle->mItem->mData0, bundle->mSkinKind);
  }
}

TEST_F(SampleBundleContentTest, QuestsAndQuestChainsResolve) {
  ASSERT_FALSE(QuestTable::GetAll().empty());
  const std::set<QuestType> families = {QuestType::Daily,     QuestType::Milestone, QuestType::RechargeMission,
                                        QuestType::MainStory, QuestType::Event,     QuestType::FestivalEvent};
  for (const auto& [kind, quest] : QuestTable::GetAll()) {
    const std::string where = "quest " + std::to_string(kind);
    EXPECT_EQ(families.count(quest->mType), 1u) << where;
    EXPECT_NE(quest->mCondition, QuestCondition::Nothing) << where;
    EXPECT_GT(quest->mConditionReq, 0) << where;
    std::vector<std::shared_ptr<MerchInfo>> rewards;
    // The call fills the list with the rewards it considers valid, so an empty result means that
    // the quest pays nothing.
    QuestTable::GetValidMerchInfoList(kind, rewards);
    EXPECT_FALSE(rewards.empty()) << where << " rewards nothing";
    // The raw reward slots are checked as well: a slot may be empty, but a filled one has to
    // resolve.
    for (const auto& reward : quest->mRewards) ExpectEmptyOrValidMerch(reward, where);
  }

  // Each chain runs steps 1, 2, ... of open milestone quests, each quest in one chain only.
  ASSERT_FALSE(QuestChainTable::GetAll().empty());
  // Declared outside the loop over chains, so a quest is caught both when it repeats within a
  // chain and when two chains share it.
  std::set<int32_t> chained;
  for (const auto& [chain, steps] : QuestChainTable::GetAll()) {
    SCOPED_TRACE("quest chain " + std::to_string(chain));
    ASSERT_FALSE(steps->empty());
    int32_t expectedStep = 1;
    for (const auto& step : *steps) {
      // The steps must be stored in ascending order, as they are compared in the order of the
      // list. The expected number advances whatever the result: a chain of 1, 2, 4, 5 fails at
      // both 4 and 5.
      EXPECT_EQ(step->mStep, expectedStep++);
      EXPECT_TRUE(step->mIsOpen);
      const auto quest = QuestTable::Get(step->mQuestKind);
      ASSERT_NE(quest, nullptr) << "step quest " << step->mQuestKind;
      EXPECT_EQ(quest->mType, QuestType::Milestone) << "step quest " << step->mQuestKind;
      EXPECT_TRUE(chained.insert(step->mQuestKind).second) << "quest " << step->mQuestKind << " chained twice";
    }
  }
}

TEST_F(SampleBundleContentTest, RealmEncountersFieldSampleHeroesLedFromAFilledSlot) {
  std::set<RealmEncounterType> types;
  for (const auto& [kind, encounter] : RealmEncounterTable::GetAll()) {
    SCOPED_TRACE("encounter " + std::to_string(kind));
    types.insert(encounter->mType);
    EXPECT_LE(encounter->mLevelDiffMin, encounter->mLevelDiffMax);
    EXPECT_GT(encounter->mWeight, 0);
    // The map shows the leader's figure, so the leader's slot holds a hero.
    ASSERT_TRUE(0 <= encounter->mLeaderIndex && encounter->mLeaderIndex < RealmEncounterTable::maxEnemyPerEncounter);
    EXPECT_NE(encounter->mEnemyDesc[static_cast<size_t>(encounter->mLeaderIndex)].mPawnKind, 0);
    for (const auto& enemy : encounter->mEnemyDesc) {
      // Slots without a hero are allowed, except for the leader's slot checked above.
      if (enemy.mPawnKind == 0) continue;
      EXPECT_NE(PawnTable::Get(enemy.mPawnKind), nullptr) << "enemy " << enemy.mPawnKind;
      EXPECT_GT(enemy.mModelScale, 0.0f) << "enemy " << enemy.mPawnKind;
      EXPECT_GE(enemy.mLevelExtra, 0) << "enemy " << enemy.mPawnKind;
    }
  }
  // A set holds each type once, so this asks for at least one boss encounter and not for exactly
  // one.
  EXPECT_EQ(types.count(RealmEncounterType::Boss), 1u);
  EXPECT_EQ(types.count(RealmEncounterType::FinalBoss), 1u);
}

TEST_F(SampleBundleContentTest, FestivalEntriesNameRowsOfTheirSeason) {
  ASSERT_FALSE(FestivalSeasonTable::GetFestivalEventList().empty());
  // Filled while the seasons are visited and used after the loop, where login days and bundles
  // must belong to one of them. This catches rows of a season that does not exist, which the
  // per-season checks would skip.
  std::set<int32_t> seasons;
  for (const auto& season : FestivalSeasonTable::GetFestivalEventList()) {
    SCOPED_TRACE("season " + std::to_string(season->mSeasonID));
    EXPECT_TRUE(seasons.insert(season->mSeasonID).second) << "repeated season";
    EXPECT_LT(season->mStartTimeStamp, season->mEndedTimeStamp);
    EXPECT_FALSE(season->mBackPathName.empty());
    EXPECT_FALSE(season->mBackImgName.empty());

    const int32_t id = season->mSeasonID;
    const auto logins = FestivalEventTable::GetFestivalDailyList(id);
    const auto quests = FestivalEventTable::GetFestivalQuestList(id);
    const auto goods = FestivalEventTable::GetFestivalShopList(id);
    const auto bundles = FestivalEventTable::GetFestivalBundleList(id);
    EXPECT_FALSE(logins.empty());
    EXPECT_FALSE(quests.empty());
    EXPECT_FALSE(goods.empty());
    EXPECT_FALSE(bundles.empty());
    for (const auto& entry : logins) {
      bool found = false;
      for (const auto& day : FestivalDailyLoginTable::GetFestivalDailyLoginList()) {
        // Both conditions must hold on the same row. An entry that points to an existing day of
        // another season stays unfound.
        found = found || (day->mIndex == entry->mSubKind && day->mSeasonID == id);
      }
      EXPECT_TRUE(found) << "login entry " << entry->mIndex << " names no login reward of its season";
    }
    for (const auto& entry : quests) {
      const auto quest = QuestTable::Get(entry->mSubKind);
      ASSERT_NE(quest, nullptr) << "quest entry " << entry->mIndex;
      // The type matters as well as the existence: a daily or milestone quest with the right id
      // would still be the wrong kind of row here.
      EXPECT_EQ(quest->mType, QuestType::FestivalEvent) << "quest entry " << entry->mIndex;
      EXPECT_GE(entry->mQuestTab, 1) << "quest entry " << entry->mIndex;
    }
    for (const auto& entry : goods) {
      const auto item = MarketshopTable::Get(entry->mSubKind);
      ASSERT_NE(item, nullptr) << "shop entry " << entry->mIndex;
      EXPECT_EQ(item->mType, MarketshopTable::DataType::FestivalShop) << "shop entry " << entry->mIndex;
    }
    for (const auto& entry : bundles) {
      const auto bundle = FestivalEventBundleTable::Get(entry->mSubKind);
      ASSERT_NE(bundle, nullptr) << "bundle entry " << entry->mIndex;
      EXPECT_EQ(bundle->mSeasonID, id) << "bundle entry " << entry->mIndex;
    }

    // Login rewards run day 1, 2, ... of the season.
    int32_t day = 0;
    for (const auto& reward : FestivalDailyLoginTable::GetFestivalDailyLoginList()) {
      // The login table holds the days of all seasons in one list, so rows of other seasons are
      // passed over without advancing the day counter.
      if (reward->mSeasonID != id) continue;
      EXPECT_EQ(reward->mLoginOrder, ++day);
    }
    // The season's reward rows and its login entries must be equal in number. Seven reward days
    // with only six entries would leave one day that no entry names.
    EXPECT_EQ(day, static_cast<int32_t>(logins.size()));
  }
  for (const auto& day : FestivalDailyLoginTable::GetFestivalDailyLoginList()) {
    const std::string where = "festival login " + std::to_string(day->mIndex);
    EXPECT_EQ(seasons.count(day->mSeasonID), 1u) << where;
    // The first slot has to hold a reward, so no login day is empty; the remaining slots may be.
    EXPECT_NE(day->mRewards[0]->mType, MerchType::Nothing) << where;
    for (const auto& reward : day->mRewards) ExpectEmptyOrValidMerch(reward, where);
  }
  for (const auto& bundle : FestivalEventBundleTable::GetFestivalBundleList()) {
    const std::string where = "festival bundle " + std::to_string(bundle->mKind);
    EXPECT_EQ(seasons.count(bundle->mSeasonID), 1u) << where;
    EXPECT_GE(bundle->mLimitCount, 0) << where;
    for (const auto& reward : bundle->mRewards) ExpectEmptyOrValidMerch(reward, where);
  }

  // Newcomer days and online rewards follow each other in order.
  const auto& newcomer = NewComerLoginRewardTable::GetNewComerRewardList();
  for (size_t i = 0; i < newcomer.size(); ++i) {
    // List positions start at 0 and newcomer days at 1, so the row at position 0 must carry index
    // 1.
    EXPECT_EQ(newcomer[i]->mIndex, static_cast<int32_t>(i) + 1);
    ExpectValidMerch(newcomer[i]->mReward, "newcomer day " + std::to_string(i + 1));
  }
  int32_t previousTime = 0;
  for (const auto& reward : OnlineRewardTable::AllData()) {
    EXPECT_GT(reward->mTime, previousTime) << "online reward " << reward->mKeyId;
    // mTime counts from the start, and mTimeNeed is sixty times the gap to the reward before.
    // Times of 5 and 15 need 5 * 60 = 300 and (15 - 5) * 60 = 600. The previous time may be
    // updated only after this check.
    EXPECT_EQ(reward->mTimeNeed, (reward->mTime - previousTime) * 60) << "online reward " << reward->mKeyId;
    previousTime = reward->mTime;
    ExpectValidMerch(OnlineRewardTable::GetMerch(reward->mKeyId), "online reward " + std::to_string(reward->mKeyId));
  }
}

TEST_F(SampleBundleContentTest, MonthCardTasksAndFundsAreComplete) {
  for (const auto& card : MonthCardTable::AllData()) {
    EXPECT_GT(card->mDays, 0);
    EXPECT_GT(card->mPoints, 0);
    ExpectValidMerch(MonthCardTable::GetMerch(card->mKeyId), "month card " + std::to_string(card->mKeyId));
  }
  // Count is the end marker and not a task, so the loop stops before it. A mode added ahead of it
  // is picked up at once and needs its own reward row.
  for (int32_t task = static_cast<int32_t>(MonthTaskMode::Login); task < static_cast<int32_t>(MonthTaskMode::Count);
       ++task) {
    ExpectValidMerch(MonthCardTaskTable::GetMerch(task), "month card task " + std::to_string(task));
  }
  EXPECT_TRUE(IsChapterId(MonthCardTaskTable::Get(static_cast<int32_t>(MonthTaskMode::Chapter))->mCondition));

  std::set<int32_t> funds;
  for (const auto& fund : MonthFundTypeTable::AllData()) {
    SCOPED_TRACE("fund " + std::to_string(fund->mKeyId));
    EXPECT_TRUE(funds.insert(fund->mKeyId).second) << "repeated fund";
    EXPECT_GT(fund->mReward, 0);
    // The end must come after the start, but it may coincide with the final time.
    EXPECT_TRUE(fund->mStartTime < fund->mEndTime && fund->mEndTime <= fund->mFinalTime);
    const auto rewards = MonthFundRewardTable::GetRewards(fund->mKeyId);
    ASSERT_FALSE(rewards.empty());
    int32_t day = 0;
    for (const auto& reward : rewards) {
      // Days must be listed in ascending order from 1 without a gap, so a fund cannot skip a day.
      EXPECT_EQ(reward->mDayId, ++day);
      ExpectValidMerch(reward->mRewards[0], "fund day " + std::to_string(reward->mDayId));
    }
  }
  std::set<int32_t> rewardIds;
  // Runs after all funds are known and covers rewards whose fund does not exist, which the loop
  // above never asks for. Key ids must differ across all funds, not just within one.
  for (const auto& reward : MonthFundRewardTable::AllData()) {
    EXPECT_EQ(funds.count(reward->mFundId), 1u) << "fund reward " << reward->mKeyId;
    EXPECT_TRUE(rewardIds.insert(reward->mKeyId).second) << "fund reward " << reward->mKeyId << " twice";
  }
}

TEST_F(SampleBundleContentTest, LootCratesKeysAndGoodsReferToSampleItems) {
  for (const auto& [kind, loot] : LootTable::GetAll()) {
    EXPECT_GT(loot->mBaseReward.mAccountExp, 0) << "loot " << kind;
    EXPECT_GT(loot->mBaseReward.mMoney0, 0) << "loot " << kind;
    EXPECT_GT(loot->mBaseReward.mPawnExp, 0) << "loot " << kind;
  }

  for (const auto& [kind, crate] : LootcrateTable::GetAll()) {
    SCOPED_TRACE("crate " + std::to_string(kind));
    EXPECT_NE(LootcrateKeyTable::Get(kind), nullptr) << "no key opens the crate";
    ASSERT_FALSE(crate->mPools.empty());
    for (const auto& pool : crate->mPools) {
      // Drops and weights are parallel lists, where weight i belongs to drop i. The sizes are
      // asserted because the loop uses one index for both.
      ASSERT_EQ(pool.mDrops.size(), pool.mWeights.size());
      ASSERT_FALSE(pool.mDrops.empty());
      for (size_t i = 0; i < pool.mDrops.size(); ++i) {
        ExpectValidMerch(pool.mDrops[i], "pool " + std::to_string(pool.mIndex));
        // A drop with weight 0 would be listed in the crate but could not be drawn by its weight.
        EXPECT_GT(pool.mWeights[i], 0);
      }
    }
  }
  for (const auto& [kind, key] : LootcrateKeyTable::GetAll()) {
    // Crates and key rows share the same kind as their key. Together with the check in the crate
    // loop, this makes them match one to one.
    EXPECT_NE(LootcrateTable::Get(kind), nullptr) << "key row of crate " << kind;
    EXPECT_GT(key->mLootKeyCount, 0) << "key row of crate " << kind;
  }
  // Every skill the handbook shows can be found in a crate.
  for (const int32_t skill : SkillHandbookTable::GetSkillsDisplay()) {
    bool dropped = false;
    for (const auto& [kind, crate] : LootcrateTable::GetAll()) {
      // Skills are rows of the gear table, so a crate lists them as gear. One crate containing the
      // skill is enough.
      dropped = dropped || LootcrateTable::IsDropOf(MerchType::Gear, skill, crate.get());
    }
    EXPECT_TRUE(dropped) << "no crate drops skill " << skill;
  }

  for (const auto& [kind, goods] : MarketshopTable::GetAll()) {
    const std::string where = "goods " + std::to_string(kind);
    EXPECT_GT(goods->mPrice, 0) << where;
    ExpectValidMerch(goods->mMerchandise, where);
    // List group and player level are required only for market shop goods. Festival goods are
    // reached through the festival entries instead, so the other branch checks nothing but their
    // type.
    if (goods->mType == MarketshopTable::DataType::MarketShop) {
      EXPECT_GE(goods->mGroup, 1) << where << " is on no market shop list";
      EXPECT_GE(goods->mLimitPlayerLv, 1) << where;
    } else {
      EXPECT_EQ(goods->mType, MarketshopTable::DataType::FestivalShop) << where;
    }
  }
}

TEST_F(SampleBundleContentTest, ProductIndexHoldsEveryBundleUnderItsShop) {
  // Product identifier to (shop type, kind), as each bundle table registers it.
  std::map<std::string, std::pair<ShopType, int32_t>> expected;
  // Every bundle table passes through this helper, so a product identifier used twice is noticed
  // even across different shops. On a repeat, emplace keeps the first entry, and the later
  // comparison with the index is made against that one.
  const auto add = [&](const std::string& product, ShopType type, int32_t kind) {
    EXPECT_FALSE(product.empty());
    EXPECT_TRUE(expected.emplace(product, std::make_pair(type, kind)).second) << product << " is sold twice";
  };
  for (const auto& [kind, bundle] : SkinshopBundleTable::GetAll()) add(bundle->mProductId, ShopType::Skinshop, kind);
  for (const auto& [kind, bundle] : GoldBundleTable::GetAll()) add(bundle->mProductId, ShopType::GoldShop, kind);
  for (const auto& [kind, bundle] : MonthlyBundleTable::GetAll()) {
    add(bundle->mProductId, ShopType::MonthlyBundle, kind);
    ExpectValidMerch(bundle->mMainContent, "monthly bundle " + std::to_string(kind));
    ExpectValidMerch(bundle->mSubContent, "monthly bundle " + std::to_string(kind));
  }
  for (const auto& [id, bundle] : PeriodicalBundleTable::GetAll()) {
    add(bundle->mProductId, ShopType::PeriodicalBundle, id);
    EXPECT_GE(bundle->mPurchaseTimes, 1) << "periodical bundle " << id;
    EXPECT_FALSE(bundle->mItems.empty()) << "periodical bundle " << id;
    for (const auto& item : bundle->mItems) ExpectValidMerch(item, "periodical bundle " + std::to_string(id));
    // Only bundles paid for in cash must earn VIP points; those with another money type may have
    // no points row.
    if (bundle->mMoneyType == PeriodicalBundleMoneyType::Cash) {
      EXPECT_GT(ShopBundlesVipPointTable::GetPoint(bundle->mProductId), 0) << "periodical bundle " << id;
    }
  }
  for (const auto& [kind, bundle] : DisparityBundleTable::GetAll()) {
    add(bundle->mProductId, ShopType::DisparityBundle, kind);
    for (const auto& item : bundle->mItems) ExpectValidMerch(item, "disparity bundle " + std::to_string(kind));
  }
  for (const auto& [kind, bundle] : MaterialBundleTable::GetAll())
    add(bundle->mProductId, ShopType::MaterialBundle, kind);
  for (const auto& bundle : FestivalEventBundleTable::GetFestivalBundleList()) {
    add(bundle->mProductId, ShopType::FestivalEventBundle, bundle->mKind);
  }
  for (const auto& fund : MonthFundTypeTable::AllData()) {
    // A fund is registered under its type id, not the key id that its reward rows refer to. Using
    // the key here would compare the wrong number with the index.
    add(fund->mProductId, ShopType::MonthFundBundle, static_cast<int32_t>(fund->mTypeId));
  }
  // An empty map would let the comparison below pass without looking at a single product.
  ASSERT_FALSE(expected.empty());
  for (const auto& [product, entry] : expected) {
    const auto row = ShopBundlesTable::GetByProductId(product);
    ASSERT_NE(row, nullptr) << product << " is not in the product index";
    EXPECT_EQ(row->mShopType, entry.first) << product;
    EXPECT_EQ(row->mKind, entry.second) << product;
  }

  // Popup offers keep their own identifiers, which no bundle table sells.
  std::set<std::string> popups;
  for (const auto& offer : PopupBundleTable::GetAll()) {
    SCOPED_TRACE("popup offer " + std::to_string(offer->mKind));
    EXPECT_TRUE(popups.insert(offer->mProductId).second);
    // The map must already hold every bundle at this point, or an identifier shared with a later
    // table would go unnoticed.
    EXPECT_EQ(expected.count(offer->mProductId), 0u);
    EXPECT_FALSE(offer->mRewardInfos.empty());
    for (const auto& reward : offer->mRewardInfos) ExpectValidMerch(reward, "popup reward");
    EXPECT_GT(ShopBundlesVipPointTable::GetPoint(offer->mProductId), 0);
  }
  // VIP points name products on sale.
  for (const auto& [product, row] : ShopBundlesVipPointTable::GetAll()) {
    // Needs both collections complete, because a product may come from a bundle table or from a
    // popup offer.
    EXPECT_TRUE(expected.count(product) == 1 || popups.count(product) == 1) << product << " is not on sale";
    EXPECT_GT(row->mPoint, 0) << product;
  }

  // First recharge: days 1 to 3 of each kind the screen shows, every reward valid.
  for (const int32_t kind : {1, 2}) {
    for (int32_t day = 1; day <= 3; ++day) {
      const auto row = FirstRechargeTable::Get(kind, day);
      ASSERT_NE(row, nullptr) << "first recharge " << kind << " day " << day;
      for (const auto& reward : row->mContent) {
        ExpectValidMerch(reward, "first recharge " + std::to_string(kind) + " day " + std::to_string(day));
      }
    }
  }
}

}  // namespace
