#pragma once
// ModuleEventsCumulativeRecharge: the events hub's cumulative recharge strategy (tag 5):
// one second-level tab per period kind (daily, weekly, and the limited period while its
// time-line runs), and one row per reward tier of the shown kind, unclaimed tiers first.
// Totals and claims belong to a period, so the module checks that the account's records
// are current before it lists the tiers or sends a claim. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "events/UIModuleEventsGeneral.h"
#include "platform/Routine.h"
#include "tables/CumulativeRechargeBundleTable.h"
#include "tables/CumulativeRechargeType.h"

class GameObject;
class OptionEntry;
class TabBarButton;

class ModuleEventsCumulativeRecharge {
 public:
  using SecondLevelTag = UIModuleEventsGeneral::SecondLevelTag;

  // The second-level tag a new strategy starts with.
  static constexpr SecondLevelTag mDefaultSecondLevelTag = SecondLevelTag::UICumulativeRechargeBundleDaily;

  explicit ModuleEventsCumulativeRecharge(UIModuleEventsGeneral& module);

  SecondLevelTag curSecondLevelTag() const { return mCurSecondLevelTag; }
  // Stores the tag; a mapped tag also selects its kind and that kind's tiers.
  void SetCurSecondLevelTag(SecondLevelTag tag);
  CumulativeRechargeType cumulativeRechargeType() const { return mCumulativeRechargeType; }
  void SetCumulativeRechargeType(CumulativeRechargeType type) { mCumulativeRechargeType = type; }
  bool needRefresh() const { return mNeedRefresh; }
  void SetNeedRefresh(bool value) { mNeedRefresh = value; }

  int32_t GetDatas() const;
  // Orders a copy of the kind's tiers (unclaimed first) and returns the count.
  int32_t SortCumulativeRechargeDatas();
  const CumulativeRechargeBundleTable::Rows& bundles() const { return mBundles; }

  void Refresh();
  void OnButtonCumulativeRechargeBundleDaily(TabBarButton& tab);
  void OnButtonCumulativeRechargeBundleWeekly(TabBarButton& tab);
  void OnButtonCumulativeRechargeBundleLimit(TabBarButton& tab);
  static void CumulativeRechargeBundleDailyBubble(GameObject& tab);
  static void CumulativeRechargeBundleWeeklyBubble(GameObject& tab);
  static void CumulativeRechargeBundleLimitBubble(GameObject& tab);
  // The countdown of a kind: repeats every second of game time.
  Routine RefreshTimeRoutine(int32_t kind);
  static std::string GetNextRefreshTimeString(int32_t kind);

  void RefreshEntry(OptionEntry& entry);
  void RefreshEntryAvailability(OptionEntry& entry);
  void OnButtonClick(int32_t index);

 private:
  void OnCategoryTab(TabBarButton& tab, SecondLevelTag tag);

  std::map<SecondLevelTag, CumulativeRechargeType> mBundleTypes;
  SecondLevelTag mCurSecondLevelTag = mDefaultSecondLevelTag;
  CumulativeRechargeType mCumulativeRechargeType = CumulativeRechargeType::Daily;
  CumulativeRechargeBundleTable::Rows mBundles;
  bool mNeedRefresh = false;
  UIModuleEventsGeneral& mModuleEventsGeneral;
};
