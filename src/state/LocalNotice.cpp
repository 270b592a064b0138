/*
 * Works out each answer afresh from the account, campaign, table and merchant data held elsewhere,
 * and keeps no result. The shard checks share one helper and differ in their type list and
 * threshold; the checks that need an account, a merchant or a table row answer false without it.
 * Time and day are compared with the values from ServerReplication, so an answer can change
 * although no record did.
 */
#include "state/LocalNotice.h"

#include <algorithm>
#include <initializer_list>

#include "model/AccountInfo.h"
#include "model/LootcrateInstance.h"
#include "model/MerchantInstance.h"
#include "model/ShardInstance.h"
#include "net/ServerReplication.h"
#include "state/LocalCampaign.h"
#include "state/LocalPlayer.h"
#include "tables/MerchType.h"
#include "tables/ParalogueTable.h"

namespace {

// One stack must reach the amount alone; stacks are not added up. With an amount of 50, two stacks
// of 30 give false and one of 50 gives true.
bool ShardStackOf(std::initializer_list<MerchType> types, int32_t amount) {
  const auto& shards = LocalPlayer::shards();
  return std::any_of(shards.begin(), shards.end(), [&](const DataStructure::ShardInstance& shard) {
    return shard.mAmount >= amount && std::find(types.begin(), types.end(), shard.mType) != types.end();
  });
}

}  // namespace

bool LocalNotice::PawnShardAny() { return ShardStackOf({MerchType::PawnShard}, kPawnShardAmount); }

bool LocalNotice::GearShardAny() { return ShardStackOf({MerchType::GearShard}, kGearShardAmount); }

bool LocalNotice::PawnGachaShardAny() {
  return ShardStackOf({MerchType::PawnGachaShard, MerchType::PawnGachaFactionShard0, MerchType::PawnGachaFactionShard1,
                       MerchType::PawnGachaFactionShard2, MerchType::PawnGachaFactionShard3,
                       MerchType::PawnGachaFactionShard4, MerchType::PawnGachaFactionShard5},
                      kPawnShardAmount);
}

bool LocalNotice::RandomFactionPawnShard3Any() {
  return ShardStackOf({MerchType::RandomFactionPawnShard3}, kPawnShardAmount);
}

bool LocalNotice::LootcrateAvailable() {
  const auto& crates = LocalPlayer::lootcrates();
  return std::any_of(crates.begin(), crates.end(),
                     [](const DataStructure::LootcrateInstance& crate) { return crate.mAmount >= 1; });
}

bool LocalNotice::BlackMarketFreeRestock() {
  const DataStructure::MerchantInstance* merchant =
      merchantSource ? merchantSource(MerchantType::BlackMarket) : nullptr;
  // The null test comes first because the last operand reads the merchant. A refresh time equal to
  // the server time still gives false.
  return merchant && LocalPlayer::FeatureCheck(UnlockableFeature::BlackMarket, 0) &&
         merchant->mNextRefreshTime < ServerReplication::serverTime();
}

bool LocalNotice::TalentUpgradable() {
  const auto* account = LocalPlayer::accountInfo();
  return account && LocalPlayer::FeatureCheck(UnlockableFeature::TalentTree, 0) &&
         account->mTalentPoint >= kTalentPoints;
}

bool LocalNotice::RangingAttemptAny() {
  const auto* account = LocalPlayer::accountInfo();
  if (!account) return false;
  // The daily count belongs to the day stored with it, so on another day it is not compared at
  // all.
  if (account->mRangingLastParticipateDay != ServerReplication::dayOfService()) return true;
  // With 2 recharges the limit is 2 + 3 = 5: a count of 4 gives true, 5 gives false.
  return account->mRangingDailyCount < int32_t{account->mRangingDailyRechargeCount} + kRangingFreeAttempts;
}

bool LocalNotice::ParalogueCatalogUnlockedAndIncompleted(int32_t) {
  const auto first = ParalogueTable::GetFirstChapter();
  const auto* account = LocalPlayer::accountInfo();
  return first && account && LocalCampaign::IsChapterCleared(first->mPrerequisite) &&
         account->mParalogueTicketCount >= 1;
}

bool LocalNotice::ParalogueChapterIncompleteAndUnlocked(int32_t chapter) {
  const auto row = ParalogueTable::Get(chapter);
  return row && LocalCampaign::IsChapterCleared(row->mPrerequisite) && !LocalCampaign::IsChapterCleared(chapter);
}
