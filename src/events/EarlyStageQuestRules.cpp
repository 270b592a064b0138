/*
 * Works out what can be claimed by joining the event tables with the cached account, quest and
 * event state at the moment of the call, and keeps no state of its own. The checks narrow step by
 * step: the event-wide one goes through the groups, and a group must be open before its rows are
 * searched for a claimable quest. The row and reward helpers give the views the lists they draw.
 */
#include "events/EarlyStageQuestRules.h"

#include <algorithm>

#include "model/AccountInfo.h"
#include "model/EventEarlyAdopterInstance.h"
#include "net/ServerReplication.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "tables/EventEarlyAdopterTable.h"

namespace {

bool EarlyStageAnyClaimable(int group, int tab) {
  if (!EarlyStageQuestRules::IsGroupUnlocked(group)) return false;
  for (const auto& row : EarlyStageQuestRules::QuestRows(group, tab))
    if (LocalQuests::CheckReward(row->mKind)) return true;
  return false;
}

}  // namespace

bool EarlyStageQuestRules::IsGroupUnlocked(int group) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return false;
  // An account created on day 100 has groups 0 to 2 open on day 102. Without account data no group
  // is open.
  return ServerReplication::dayOfService() - account->mCreateDay >= group;
}

bool EarlyStageQuestRules::CanAcceptReward(int group, int tab) { return EarlyStageAnyClaimable(group, tab); }

bool EarlyStageQuestRules::CanAcceptReward(int group) { return EarlyStageAnyClaimable(group, -1); }

bool EarlyStageQuestRules::CanAcceptReward() {
  for (int group = 0; group < EventEarlyAdopterTable::GetGroupMaxNew(); ++group)
    if (CanAcceptReward(group)) return true;
  // Tiers depend on points alone, so a reached tier counts whichever groups are open.
  const DataStructure::EventEarlyAdopterInstance& state = LocalEvents::earlyAdopter();
  for (int16_t tier = 0; tier < static_cast<int16_t>(EventEarlyAdopterTable::kTierCount); ++tier) {
    const auto row = EventEarlyAdopterTable::GetTierNew(tier);
    if (row && !TierClaimed(tier) && state.mPoints >= row->mPointRequirement) return true;
  }
  return false;
}

std::vector<std::shared_ptr<QuestTable::Data>> EarlyStageQuestRules::QuestRows(int group, int tab) {
  std::vector<std::shared_ptr<QuestTable::Data>> rows;
  // The table is asked with a group number that starts at 1.
  for (const auto& quest : EventEarlyAdopterTable::GetQuestGroupNew(group + 1)) {
    if (!quest) continue;
    auto row = QuestTable::Get(quest->mKind);
    if (!row) continue;
    // For group 0 a negative tab takes sub types 11 to 13, because SubType(0, 3) is 14 and the
    // upper bound is excluded; tab 1 takes 12 alone.
    const bool inTab = tab < 0 ? row->mSubType >= SubType(group, 0) && row->mSubType < SubType(group, kTabCount)
                               : row->mSubType == SubType(group, tab);
    if (inTab) rows.push_back(std::move(row));
  }
  return rows;
}

void EarlyStageQuestRules::Sort(std::vector<std::shared_ptr<QuestTable::Data>>& rows) {
  // Rows that compare equal keep the table's order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return QuestTable::Comparer(*a, *b) < 0; });
}

std::vector<MerchInfo> EarlyStageQuestRules::TierRewards(int16_t tier) {
  return RewardsOf(EventEarlyAdopterTable::GetTierNew(tier).get());
}

std::vector<MerchInfo> EarlyStageQuestRules::RewardsOf(const EventEarlyAdopterTable::RewardTier* tier) {
  std::vector<MerchInfo> rewards;
  if (tier)
    for (const auto& reward : tier->mRewards)
      if (reward && reward->mType != MerchType::Nothing) rewards.push_back(*reward);
  return rewards;
}

bool EarlyStageQuestRules::TierClaimed(int16_t tier) {
  // Guards the index into mStatus; a tier outside the range reads as unclaimed.
  if (tier < 0 || tier >= static_cast<int16_t>(EventEarlyAdopterTable::kTierCount)) return false;
  return LocalEvents::earlyAdopter().mStatus[static_cast<std::size_t>(tier)] >= 1;
}
