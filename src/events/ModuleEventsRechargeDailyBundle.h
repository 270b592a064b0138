#pragma once
// ModuleEventsRechargeDailyBundle: the events hub's daily bundle strategy (tag 6): one row
// per periodical bundle of sub-type Daily, in table order, with its contents, discount,
// takes left today and VIP points. A free bundle is taken on a tap; the reply's handler
// (LocalPlayer) tells the open hub to re-check the rows. The countdown is the time to
// the end of the day of service. Main thread only.

#include <cstdint>
#include <string>

#include "platform/Routine.h"
#include "tables/PeriodicalBundleTable.h"

class OptionEntry;
class UIModuleEventsGeneral;

class ModuleEventsRechargeDailyBundle {
 public:
  // The countdown repeats every this many seconds of game time.
  static constexpr float kRefreshTimeInterval = 5.0f;

  // Takes the daily rows once.
  explicit ModuleEventsRechargeDailyBundle(UIModuleEventsGeneral& module);

  int32_t GetDatas() const { return static_cast<int32_t>(mBundles.size()); }
  const PeriodicalBundleTable::Rows& bundles() const { return mBundles; }
  void Refresh();
  static std::string GetNextRefreshTimeString();
  // The takes left today: a record of another day of service counts as none.
  static int32_t LeftPurchaseTimes(const PeriodicalBundleTable::Data* row);
  void RefreshEntry(OptionEntry& entry);
  void RefreshEntryAvailability(OptionEntry& entry);
  void OnButtonClick(int32_t index);

 private:
  const PeriodicalBundleTable::Data* Row(int32_t index) const;
  static std::string LimitText(const PeriodicalBundleTable::Data& row, int32_t left);
  Routine RefreshTimeRoutine();

  PeriodicalBundleTable::Rows mBundles;
  UIModuleEventsGeneral& mModuleEventsGeneral;
};
