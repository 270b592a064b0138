#pragma once
// ModuleEventsRechargeDisparityBundle: the recharge offers hub's disparity family: every
// DisparityBundleTable row, in table order, each a one-time offer (sold out for good once
// its product's record counts a take). A row's index is its kind; its limit always reads
// 1 and its badge shows the row's bonus figure. No countdown. Main thread only.

#include <cstdint>
#include <string>

#include "tables/DisparityBundleTable.h"

class OptionEntry;
class UIModuleEventsRechargeGeneral;

class ModuleEventsRechargeDisparityBundle {
 public:
  explicit ModuleEventsRechargeDisparityBundle(UIModuleEventsRechargeGeneral& module)
      : mModuleEventsRechargeGeneral(module) {}

  void Refresh();
  // Every row by kind, in table order.
  static const auto& GetDatas() { return DisparityBundleTable::GetAll(); }
  void RefreshEntry(OptionEntry& entry);
  void RefreshEntryAvailability(OptionEntry& entry);
  void OnButtonClick(int32_t index);
  // Open while the product's record counts no take (or there is none).
  static bool CanPurchase(const std::string& productId);

 private:
  UIModuleEventsRechargeGeneral& mModuleEventsRechargeGeneral;
};
