#pragma once
// ModuleEventsRechargeMaterialBundle: the recharge offers hub's material family: every
// MaterialBundleTable row, in table order, with the items of the first chapter tier above
// the account's current chapter (a row past its last tier is left as the template made
// it, with no tap). A row's index is its kind; its limit is the takes left this week of
// service. The countdown is the time to the weekly reset. Main thread only.

#include <cstdint>
#include <string>

#include "tables/MaterialBundleTable.h"

class OptionEntry;
class UIModuleEventsRechargeGeneral;

class ModuleEventsRechargeMaterialBundle {
 public:
  explicit ModuleEventsRechargeMaterialBundle(UIModuleEventsRechargeGeneral& module)
      : mModuleEventsRechargeGeneral(module) {}

  void Refresh();
  static const auto& GetDatas() { return MaterialBundleTable::GetAll(); }
  void RefreshEntry(OptionEntry& entry);
  void RefreshEntryAvailability(OptionEntry& entry);
  void OnButtonClick(int32_t index);
  static int32_t LeftPurchaseTimes(const MaterialBundleTable::Data* row);
  static std::string GetNextRefreshTimeString();

 private:
  UIModuleEventsRechargeGeneral& mModuleEventsRechargeGeneral;
};
