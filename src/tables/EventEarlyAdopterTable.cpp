/*
 * Reads a two-part text, quests and then reward tiers, into two parallel sets, and tracks the
 * highest group and point requirement of each. ReadLine depends on a section flag kept between
 * calls, so lines must arrive in text order and Clear must come before a reload.
 */
#include "tables/EventEarlyAdopterTable.h"

#include <algorithm>

#include "tables/TableReader.h"

namespace {

EventEarlyAdopterTable::Quests OfGroup(const EventEarlyAdopterTable::Quests& quests, int32_t group) {
  EventEarlyAdopterTable::Quests out;
  for (const auto& quest : quests) {
    if (quest->mGroup == group) out.push_back(quest);
  }
  return out;
}

std::shared_ptr<EventEarlyAdopterTable::RewardTier> TierAt(const EventEarlyAdopterTable::Tiers& tiers, int16_t index) {
  // The size is 3, so the cast to int16_t loses nothing; a tier that no line filled is returned as
  // null.
  if (index < 0 || index >= static_cast<int16_t>(tiers.size())) return nullptr;
  return tiers[static_cast<size_t>(index)];
}

}  // namespace

void EventEarlyAdopterTable::ReadLine(TableReader& row) {
  if (!mTierSection) {
    const int32_t kind = row.ReadInt32();
    // The separator line carries no quest; it only switches the lines after it to tiers.
    if (kind == 0) {
      mTierSection = true;
      return;
    }
    auto quest = std::make_shared<Quest>();
    quest->mKind = kind;
    quest->mGroup = row.ReadInt32();
    quest->mPoints = row.ReadInt32();
    // Kind 2000 still goes to the first set, 2001 to the second.
    if (kind < mNewQuestStart) {
      mQuestList.push_back(quest);
      mGroupMax = std::max(mGroupMax, quest->mGroup);
    } else {
      mNewQuestList.push_back(quest);
      mNewGroupMax = std::max(mNewGroupMax, quest->mGroup);
    }
    return;
  }
  auto tier = std::make_shared<RewardTier>();
  tier->mTier = row.ReadInt32();
  // The upper bound is 4 + 3 - 1 = 6. The check has to precede the stores below, which use the
  // tier as an array index.
  row.CheckRange(0, "tier", tier->mTier, 1, mNewTierStart + static_cast<int32_t>(kTierCount) - 1);
  tier->mPointRequirement = row.ReadInt32();
  tier->mRewards = row.ReadFixed<std::shared_ptr<MerchInfo>, 4>(&MerchInfo::Read);
  if (tier->mTier < mNewTierStart) {
    mTierList[static_cast<size_t>(tier->mTier - 1)] = tier;
    mPointMax = std::max(mPointMax, tier->mPointRequirement);
  } else {
    // Tier 5 lands in entry 5 - 4 = 1, as tier 2 does in the first set.
    mNewTierList[static_cast<size_t>(tier->mTier - mNewTierStart)] = tier;
    mNewPointMax = std::max(mNewPointMax, tier->mPointRequirement);
  }
}

void EventEarlyAdopterTable::Clear() {
  // If this stayed set, the next load would read its quest lines as tiers.
  mTierSection = false;
  mQuestList.clear();
  mNewQuestList.clear();
  mTierList = {};
  mNewTierList = {};
  mGroupMax = 0;
  mPointMax = 0;
  mNewGroupMax = 0;
  mNewPointMax = 0;
}

EventEarlyAdopterTable::Quests EventEarlyAdopterTable::GetQuestGroup(int32_t group) {
  return OfGroup(mQuestList, group);
}

EventEarlyAdopterTable::Quests EventEarlyAdopterTable::GetQuestGroupNew(int32_t group) {
  return OfGroup(mNewQuestList, group);
}

std::shared_ptr<EventEarlyAdopterTable::RewardTier> EventEarlyAdopterTable::GetTier(int16_t index) {
  return TierAt(mTierList, index);
}

std::shared_ptr<EventEarlyAdopterTable::RewardTier> EventEarlyAdopterTable::GetTierNew(int16_t index) {
  return TierAt(mNewTierList, index);
}
