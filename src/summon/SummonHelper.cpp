/*
 * Computes batch prices, the list of pools on offer and whether the player can pay for a batch.
 * Being offered and being affordable are separate tests, and only IsAnyPoolBatchAvailable joins
 * them, by running the second over the result of the first.
 */
#include "summon/SummonHelper.h"

#include <algorithm>
#include <limits>

#include "model/AccountInfo.h"
#include "net/ServerReplication.h"
#include "state/LocalFriendList.h"
#include "state/LocalPlayer.h"
#include "tables/MerchType.h"
#include "tables/SummonPoolTable.h"
#include "tables/UnlockableFeature.h"

namespace {

// A table price times ten can leave the 32-bit range; the price stays at its top.
int32_t ClampPrice(int64_t price) {
  // The clamp runs on the 64-bit value, before the cast. A unit price of 0 gives -5 in a batch and
  // ends as 0.
  return static_cast<int32_t>(std::clamp<int64_t>(price, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t SummonHelper::GetBatchSummonPrice(int32_t unitPrice) {
  // kBatchCount is widened first, so the product cannot overflow. A unit price of 300 gives 3000 -
  // 5 = 2995.
  return ClampPrice(int64_t{kBatchCount} * unitPrice - 5);
}

int32_t SummonHelper::GetBatchSummonGoldPrice(int32_t unitGoldPrice) {
  return ClampPrice(int64_t{kBatchCount} * unitGoldPrice - 250);
}

std::vector<int32_t> SummonHelper::GetAvailablePools() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without an account the level counts as 0, which drops the pools that require a higher one.
  const int32_t level = account ? account->mLevel : 0;
  const int64_t now = ServerReplication::serverTime();
  std::vector<int32_t> pools;
  for (const int32_t kind : SummonPoolTable::GetAllInReverseOrder()) {
    const auto row = SummonPoolTable::Get(kind);
    if (!row || !SummonPoolTable::PoolAvailable(kind, now)) continue;
    if (level < row->mRequireAccountLevel) continue;
    if (!LocalPlayer::FeatureCheckValue(static_cast<int32_t>(UnlockCondition::CampaignChapter), row->mRequirement))
      continue;
    pools.push_back(kind);
  }
  return pools;
}

bool SummonHelper::IsPoolBatchAvailable(int32_t poolKind) {
  const auto row = SummonPoolTable::Get(poolKind);
  if (!row) return false;
  const int32_t price = GetBatchSummonPrice(row->mPrice);
  // Friend points are kept by the friend list, not among the summon resources.
  const int64_t held = row->mResourceType == static_cast<int32_t>(MerchType::FriendPoint)
                           ? LocalFriendList::friendPoint()
                           : LocalPlayer::GetSummonResource(row->mResourceType);
  return held >= price;
}

bool SummonHelper::IsAnyPoolBatchAvailable() {
  const std::vector<int32_t> pools = GetAvailablePools();
  return std::any_of(pools.begin(), pools.end(), [](int32_t kind) { return IsPoolBatchAvailable(kind); });
}
