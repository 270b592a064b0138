// The condition tests of BubbleManager: whether a registration's badge shows, read
// from the player caches, the static tables and the server clock. Every test only
// reads; a lookup that finds nothing, or a data value out of its range, fails its test.

#include <bit>
#include <cstdint>

#include "core/AuthenticationPipline.h"
#include "core/Defines.h"
#include "model/AccountInfo.h"
#include "model/LootcrateInstance.h"
#include "model/MailInstance.h"
#include "model/ShardInstance.h"
#include "net/ServerReplication.h"
#include "state/LocalMailbox.h"
#include "state/LocalPlayer.h"
#include "tables/MerchType.h"
#include "ui/framework/BubbleManager.h"

namespace {

using BC = BubbleCondition;

bool IsHeroGachaShard(MerchType type) {
  return type == MerchType::PawnGachaShard ||
         (type >= MerchType::PawnGachaFactionShard0 && type <= MerchType::PawnGachaFactionShard5);
}

// A shard record (the one with the id when specific) of an accepted type reaching the
// threshold.
template <class Accepts>
bool ShardReady(bool specific, int32_t shardID, int32_t threshold, Accepts&& accepts) {
  if (specific) {
    const DataStructure::ShardInstance* shard = LocalPlayer::GetShard(shardID);
    return shard && accepts(*shard) && shard->mAmount >= threshold;
  }
  for (const DataStructure::ShardInstance& shard : LocalPlayer::shards())
    if (accepts(shard) && shard.mAmount >= threshold) return true;
  return false;
}

bool ShardOfTypeReady(bool specific, int32_t shardID, MerchType type, int32_t threshold) {
  return ShardReady(specific, shardID, threshold,
                    [type](const DataStructure::ShardInstance& shard) { return shard.mType == type; });
}

bool SkinShardReady(bool specific, int32_t shardID) {
  return ShardReady(specific, shardID, Defines::SkinShardExchangeAmount, [](const DataStructure::ShardInstance& s) {
    return s.mType == MerchType::SkinShard && LocalPlayer::SkinAcquirePreconditionMet(s.mKind);
  });
}

bool MailUnread(int32_t mailID) {
  const auto mail = LocalMailbox::GetMail(mailID);
  return mail && !mail->IsRead();
}

bool LootcrateReady(int32_t kind) {
  if (kind != 0) {
    const DataStructure::LootcrateInstance* crate = LocalPlayer::GetLootcrate(kind);
    return crate && crate->mAmount > 0;
  }
  for (const DataStructure::LootcrateInstance& crate : LocalPlayer::lootcrates())
    if (crate.mAmount >= 1) return true;
  return false;
}

bool EmailLinkMissing(const DataStructure::AccountInfo* account) {
  if (Defines::AuthPipeline == AuthenticationPipline::Quicksdk || Defines::AuthPipeline == AuthenticationPipline::OrsalinSDK)
    return false;
  return !account || account->mEmailAddress.empty();
}

bool FirstRechargeOpen(const DataStructure::AccountInfo* account) {
  for (int32_t status : LocalPlayer::firstRechargeKindStatus())
    if (status < 3) return true;
  return account && account->mRechargeAmount < 100;
}

// The test of one condition bit.
bool CheckBit(BC bit, int32_t d1, int32_t d2, int32_t d3) {
  (void)d2;
  (void)d3;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int32_t day = ServerReplication::dayOfService();
  switch (bit) {
    case BC::MailAny:
      return LocalMailbox::HasUnread() || LocalMailbox::NeedReload();
    case BC::MailSpecific:
      return MailUnread(d1);
    case BC::EventEarlyAdopterAny:
      return LocalPlayer::anyEarlyAdopterCanReceive();
    case BC::PawnShardAny:
    case BC::PawnShardSpecific:
      return ShardOfTypeReady(bit == BC::PawnShardSpecific, d1, MerchType::PawnShard, Defines::ShardExchangeAmount);
    case BC::GearShardAny:
    case BC::GearShardSpecific:
      return ShardOfTypeReady(bit == BC::GearShardSpecific, d1, MerchType::GearShard,
                              Defines::GearShardExchangeAmount);
    case BC::PawnGachaShardAny:
    case BC::PawnGachaShardSpecific:
      return ShardReady(bit == BC::PawnGachaShardSpecific, d1, Defines::ShardExchangeAmount,
                        [](const DataStructure::ShardInstance& shard) { return IsHeroGachaShard(shard.mType); });
    case BC::RandomFactionPawnShard3Any:
    case BC::RandomFactionPawnShard3Specific:
      return ShardOfTypeReady(bit == BC::RandomFactionPawnShard3Specific, d1, MerchType::RandomFactionPawnShard3,
                              Defines::ShardExchangeAmount);
    case BC::SkinShardAny:
    case BC::SkinShardSpecific:
      return SkinShardReady(bit == BC::SkinShardSpecific, d1);
    case BC::LootcrateAvailable:
      return LootcrateReady(d1);
    case BC::ArenaDefenseTeam:
      return LocalPlayer::IsTeamEmpty(101);
    case BC::FirstRechargeBonus:
      return FirstRechargeOpen(account);
    case BC::NewComerLoginBonus:
      return account && day > account->mDailyLoginLastClaimDay;
    case BC::DailyLoginBonus:
      return account && day > account->mCycleLoginLastClaimDay;
    case BC::EmailLink:
      return EmailLinkMissing(account);
    case BC::TalentTree:
      return LocalPlayer::FeatureCheck(UnlockableFeature::TalentTree, 0) && account && account->mTalentPoint > 119;
    case BC::Convene:
      return LocalPlayer::anyConveneCanReceive();
    case BC::CumulativeRecharge:
      return LocalPlayer::anyCumulativeRechargeCanReceive();
    // Expedition collectibles and chapters, the first summon and new Paralogue
    // chapters never show a badge.
    default:
      return false;
  }
}

}  // namespace

bool BubbleManager::CheckCondition(BubbleCondition condition, int32_t conditionData, int32_t conditionData2,
                                   int32_t conditionData3) {
  uint64_t bits = static_cast<uint64_t>(condition);
  while (bits != 0) {
    const uint64_t bit = bits & (~bits + 1);  // the lowest set bit
    bits &= bits - 1;
    if (CheckBit(static_cast<BC>(bit), conditionData, conditionData2, conditionData3)) return true;
  }
  return false;
}
