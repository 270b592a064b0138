#pragma once
// MissionShopQuests: the quests of the running recharge mission as the mission shop
// lists them, and whether any of them waits for its reward (the shop's badges).
//
// A mission's quests are the RechargeMission rows whose sub type is the mission id x 10
// plus Golden or Silver. Every silver quest is listed; golden quests up to
// kMinNoLimitQuest always are, a later one only once the golden quest listed before it
// is complete, so the chain opens one quest at a time. Each list is ordered unclaimed
// before claimed, then complete before incomplete, then by kind.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tables/QuestTable.h"
#include "tables/RechargeMissionSubType.h"

namespace MissionShopQuests {

// A row of this kind stands for no quest and is never listed.
inline constexpr int32_t kIgnoreQuest = 0;
// The highest golden quest kind listed whatever the state of the chain.
inline constexpr int32_t kMinNoLimitQuest = 3005;

struct Entry {
  std::shared_ptr<QuestTable::Data> mRow;
  std::optional<QuestTable::QuestProgress> mProgress;  // none: the player has no record

  int32_t progression() const { return mProgress ? mProgress->mProgression : 0; }
  bool complete() const { return progression() >= (mRow ? mRow->mConditionReq : 0); }
  bool claimed() const {
    return mProgress &&
           (static_cast<int32_t>(mProgress->mStatus) & static_cast<int32_t>(QuestStatusFlags::RewardAccepted)) != 0;
  }
  // The progress shown: never above the requirement.
  int32_t shownProgress() const;
  // Progression over requirement as a real number (0 for a requirement of 0 or less).
  float fill() const;
};

struct Lists {
  std::vector<Entry> mGolden;
  std::vector<Entry> mSilver;
};

// The player's record of a quest kind; the default reads the quest cache.
using Lookup = std::function<std::optional<QuestTable::QuestProgress>(int32_t kind)>;
std::optional<QuestTable::QuestProgress> CacheLookup(int32_t kind);

// The listed quests of the mission, each list in the shop's order.
Lists Build(int32_t mission, const Lookup& lookup = CacheLookup);
// Whether the mission shop feature is open, a mission runs at the server time and one
// of its quests of the sub type (other than kIgnoreQuest) is complete and unclaimed.
bool CanAcceptReward(RechargeMissionSubType subType, const Lookup& lookup = CacheLookup);

}  // namespace MissionShopQuests
