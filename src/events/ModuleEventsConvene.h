#pragma once
// ModuleEventsConvene: the events hub's convene strategy (tag 4): one row per reward tier
// of ConveneRewardTable, unclaimed tiers first, each part in table order, with the
// account's summon total of rarity-5 heroes against the tier's amount. A reached tier is
// claimed once every reward can be stored; a tier not yet reached leads to the summon
// screen. The title is the time the event has left, computed when the tag is shown.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/ConveneRewardTable.h"

class OptionEntry;
class UIModuleEventsGeneral;

class ModuleEventsConvene {
 public:
  // The hero rarity whose summon total the event counts.
  static constexpr int32_t mPawnRarity = 5;

  // Tells the account cache which rarity the red dot counts.
  explicit ModuleEventsConvene(UIModuleEventsGeneral& module);

  // Takes every tier in table order, then moves the claimed ones to the end.
  void SortConveneRewards();
  int32_t GetDataCounts() const { return static_cast<int32_t>(mConveneRewards.size()); }
  const std::vector<std::shared_ptr<ConveneRewardTable::Data>>& conveneRewards() const { return mConveneRewards; }

  void Refresh();
  static std::string GetNextRefreshTimeString();
  void RefreshEntry(OptionEntry& entry);
  void RefreshEntryAvailability(OptionEntry& entry);
  void OnButtonClick(int32_t index);
  // Opens the summon screen and, when it opened, closes the events hub.
  static void GoToSummon();
  // The account's summon total of the counted rarity.
  static int32_t CurrentTotal();
  static bool IsClaimed(int32_t rewardId);

 private:
  const ConveneRewardTable::Data* Row(int32_t index) const;

  std::vector<std::shared_ptr<ConveneRewardTable::Data>> mConveneRewards;
  UIModuleEventsGeneral& mModuleEventsGeneral;
};
