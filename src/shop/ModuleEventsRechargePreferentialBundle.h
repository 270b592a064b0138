#pragma once
// ModuleEventsRechargePreferentialBundle: the recharge offers hub's preferential family:
// the weekly and monthly periodical bundles (PeriodicalBundleTable rows of the current
// sub-type, in table order), under two second-level tabs. A row's index is its list
// position. A row shows the takes left in the current period (the recharge record of its
// product counts only while its period is the current week or month of service); a free
// row (money type 0) is claimed here with RequestPurchaseBundle (3025, whose reply the
// player cache handles and passes back through the module's RefreshPreferentialBundle).
// The countdown above the rows is the time to the current period's reset. Main thread
// only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "shop/UIModuleEventsRechargeGeneral.h"
#include "tables/PeriodicalBundleSubType.h"
#include "tables/PeriodicalBundleTable.h"

class GameObject;
class OptionEntry;
class TabBarButton;

class ModuleEventsRechargePreferentialBundle {
 public:
  using SecondLevelTag = UIModuleEventsRechargeGeneral::SecondLevelTag;
  static constexpr SecondLevelTag mDefaultSecondLevelTag = SecondLevelTag::UIPeriodicalBundleWeekly;

  explicit ModuleEventsRechargePreferentialBundle(UIModuleEventsRechargeGeneral& module);

  SecondLevelTag curSecondLevelTag() const { return mCurSecondLevelTag; }
  // A mapped tag makes its sub-type current and reloads the rows; an unmapped tag
  // leaves sub-type and rows as they are.
  void SetCurSecondLevelTag(SecondLevelTag tag);
  PeriodicalBundleSubType subType() const { return mPeriodicalBundleSubType; }

  void Refresh();
  int32_t GetDatas() const { return static_cast<int32_t>(mBundles.size()); }
  void RefreshEntry(OptionEntry& entry);
  void RefreshEntryAvailability(OptionEntry& entry);
  void OnButtonClick(int32_t index);

  // Takes left in the current period; negative when the record counts more takes than
  // the row allows.
  static int32_t LeftPurchaseTimes(const PeriodicalBundleTable::Data* row);
  // The time to the tag's period reset as time-span text ("-" once it has passed).
  static std::string GetNextRefreshTimeString(SecondLevelTag tag);
  void OnButtonWeeklyBundle(TabBarButton& button);
  void OnButtonMonthlyBundle(TabBarButton& button);
  static void WeeklyBubble(GameObject& tabButton);
  static void MonthlyBubble(GameObject& tabButton);

 private:
  // The row of an entry index; null outside the list.
  const PeriodicalBundleTable::Data* RowAt(int32_t index) const;
  void OnTabButton(TabBarButton& button, SecondLevelTag tag);

  UIModuleEventsRechargeGeneral& mModuleEventsRechargeGeneral;
  PeriodicalBundleTable::Rows mBundles;
  SecondLevelTag mCurSecondLevelTag = SecondLevelTag::Nothing;
  PeriodicalBundleSubType mPeriodicalBundleSubType = PeriodicalBundleSubType::Nothing;
  std::map<SecondLevelTag, PeriodicalBundleSubType> mBundleTypes;
};
