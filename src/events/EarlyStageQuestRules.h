#pragma once
// EarlyStageQuestRules: what every view of the early-stage quest event agrees on (the
// hub's panel, the event's own screen and the account cache's "anything to claim"
// check), over the second quest and tier set of EventEarlyAdopterTable.
//
// Groups are 0-based here (group number − 1); group g opens on the day of service
// mCreateDay + g of the account. A group's quests fall in three tabs by their QuestTable
// sub type: 10 × (g + 1) + tab + 1. A quest row whose kind has no QuestTable row is
// left out everywhere. The checks read the quest and event caches and never write
// them. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "tables/EventEarlyAdopterTable.h"
#include "tables/QuestTable.h"

class EarlyStageQuestRules {
 public:
  static constexpr int kTabCount = 3;

  // The QuestTable sub type of the 0-based group's tab.
  static constexpr int32_t SubType(int group, int tab) { return 10 * (group + 1) + tab + 1; }

  // The account's day of service has reached the group's day.
  static bool IsGroupUnlocked(int group);
  // The unlocked group holds a claimable quest of the tab.
  static bool CanAcceptReward(int group, int tab);
  // The unlocked group holds a claimable quest of any tab.
  static bool CanAcceptReward(int group);
  // Anything to claim in the event: a claimable quest of an unlocked group, or an
  // unclaimed tier whose points are reached.
  static bool CanAcceptReward();

  // The QuestTable rows of the group's quests, in the table's order; tab −1: every tab.
  static std::vector<std::shared_ptr<QuestTable::Data>> QuestRows(int group, int tab);
  // The rows in display order: claimable first, then open ones, claimed last; by kind
  // within each.
  static void Sort(std::vector<std::shared_ptr<QuestTable::Data>>& rows);
  // The tier's rewards whose type is not Nothing, in slot order.
  static std::vector<MerchInfo> TierRewards(int16_t tier);
  // The same of any tier row, of either set; none for null.
  static std::vector<MerchInfo> RewardsOf(const EventEarlyAdopterTable::RewardTier* tier);
  // The tier (0 to 2) is marked claimed in the event state.
  static bool TierClaimed(int16_t tier);
};
