/*
 * Sorts the recharge mission quests of the quest table into a golden and a silver list with their
 * progress, and tells whether a reward is waiting. Build unlocks golden quests in a chain while it
 * walks the table, then orders both lists for display. CanAcceptReward looks only at the first
 * active mission and stops at the first reward found. Both take progress from a lookup;
 * CacheLookup is the one that reads the account's quests.
 */
#include "shop/MissionShopQuests.h"

#include <algorithm>

#include "model/QuestInstance.h"
#include "net/ServerReplication.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "tables/MissionShopTable.h"
#include "tables/QuestType.h"
#include "tables/UnlockableFeature.h"

namespace MissionShopQuests {

// Progress past the requirement is capped for display: 12 of 10 shows as 10.
int32_t Entry::shownProgress() const { return std::min(progression(), mRow ? mRow->mConditionReq : 0); }

float Entry::fill() const {
  const int32_t requirement = mRow ? mRow->mConditionReq : 0;
  // 3 of 4 gives 0.75; a missing row or a requirement of 0 gives 0 and avoids the division.
  return requirement > 0 ? static_cast<float>(progression()) / static_cast<float>(requirement) : 0.0f;
}

std::optional<QuestTable::QuestProgress> CacheLookup(int32_t kind) {
  const DataStructure::QuestInstance* quest = LocalQuests::GetQuest(kind);
  if (!quest) return std::nullopt;
  return QuestTable::QuestProgress{quest->mProgression, quest->mStatus};
}

namespace {

bool Before(const Entry& a, const Entry& b) {
  // Rewards ready to claim come first, then unfinished quests, then claimed ones, each group by
  // kind: 3 claimed, 5 unfinished and 7 ready become 7, 5, 3.
  if (a.claimed() != b.claimed()) return !a.claimed();
  if (a.complete() != b.complete()) return a.complete();
  return a.mRow->mKind < b.mRow->mKind;
}

}  // namespace

Lists Build(int32_t mission, const Lookup& lookup) {
  Lists lists;
  const int32_t golden = MissionShopTable::GetQuestSubType(mission, RechargeMissionSubType::Golden);
  const int32_t silver = MissionShopTable::GetQuestSubType(mission, RechargeMissionSubType::Silver);
  bool previousComplete = false;
  for (const auto& [kind, row] : QuestTable::GetAll()) {
    if (!row || row->mType != QuestType::RechargeMission) continue;
    if (row->mKind == kIgnoreQuest) {
      Log::Info("MissionShop, quest has been ignored, id : {0}", row->mKind);
      continue;
    }
    Entry entry{row, lookup ? lookup(row->mKind) : std::nullopt};
    if (row->mSubType == silver) {
      lists.mSilver.push_back(std::move(entry));
    } else if (row->mSubType == golden && (row->mKind <= kMinNoLimitQuest || previousComplete)) {
      // Only listed golden quests update the flag, so an unfinished one holds back the rows above
      // kMinNoLimitQuest that follow it. If A is complete and B is not, A and B are listed and the
      // next such row is not.
      previousComplete = entry.complete();
      lists.mGolden.push_back(std::move(entry));
    }
  }
  // Sorted only after the walk, because the chain above depends on the table's own order.
  std::stable_sort(lists.mGolden.begin(), lists.mGolden.end(), Before);
  std::stable_sort(lists.mSilver.begin(), lists.mSilver.end(), Before);
  return lists;
}

bool CanAcceptReward(RechargeMissionSubType subType, const Lookup& lookup) {
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::MissionBundle, 0)) return false;
  const auto active = MissionShopTable::GetActiveQuest(ServerReplication::serverTime());
  if (active.empty() || !active.front()) return false;
  const int32_t subTypeValue = MissionShopTable::GetQuestSubType(active.front()->mID, subType);
  for (const auto& [kind, row] : QuestTable::GetAll()) {
    if (!row || row->mType != QuestType::RechargeMission || row->mSubType != subTypeValue) continue;
    if (row->mKind == kIgnoreQuest) continue;
    const Entry entry{row, lookup ? lookup(row->mKind) : std::nullopt};
    if (entry.complete() && !entry.claimed()) return true;
  }
  return false;
}

}  // namespace MissionShopQuests
