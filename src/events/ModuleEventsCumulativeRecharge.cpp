/*
 * Holds the hub reference and the second-level tag for the cumulative recharge tab. The row count
 * is the size of mBundles, which starts empty and is not filled here, so GetDatas reports 0. A
 * refresh only asks the hub to rebuild its category items, and the tab, bubble, entry and click
 * handlers return without touching any state.
 */
#include "events/ModuleEventsCumulativeRecharge.h"

#include "shop/OptionEntry.h"

ModuleEventsCumulativeRecharge::ModuleEventsCumulativeRecharge(UIModuleEventsGeneral& module)
    : mModuleEventsGeneral(module) {}

void ModuleEventsCumulativeRecharge::SetCurSecondLevelTag(SecondLevelTag tag) { mCurSecondLevelTag = tag; }
int32_t ModuleEventsCumulativeRecharge::GetDatas() const { return static_cast<int32_t>(mBundles.size()); }
int32_t ModuleEventsCumulativeRecharge::SortCumulativeRechargeDatas() { return 0; }
void ModuleEventsCumulativeRecharge::Refresh() { mModuleEventsGeneral.SetCatagoryItems(nullptr, -1); }
void ModuleEventsCumulativeRecharge::OnButtonCumulativeRechargeBundleDaily(TabBarButton&) {}
void ModuleEventsCumulativeRecharge::OnButtonCumulativeRechargeBundleWeekly(TabBarButton&) {}
void ModuleEventsCumulativeRecharge::OnButtonCumulativeRechargeBundleLimit(TabBarButton&) {}
void ModuleEventsCumulativeRecharge::CumulativeRechargeBundleDailyBubble(GameObject&) {}
void ModuleEventsCumulativeRecharge::CumulativeRechargeBundleWeeklyBubble(GameObject&) {}
void ModuleEventsCumulativeRecharge::CumulativeRechargeBundleLimitBubble(GameObject&) {}
// The co_return is what makes this function a coroutine: the caller still receives a proper
// Routine, which finishes without waiting or writing a countdown.
Routine ModuleEventsCumulativeRecharge::RefreshTimeRoutine(int32_t) { co_return; }
std::string ModuleEventsCumulativeRecharge::GetNextRefreshTimeString(int32_t) { return {}; }
void ModuleEventsCumulativeRecharge::RefreshEntry(OptionEntry&) {}
void ModuleEventsCumulativeRecharge::RefreshEntryAvailability(OptionEntry&) {}
void ModuleEventsCumulativeRecharge::OnButtonClick(int32_t) {}
void ModuleEventsCumulativeRecharge::OnCategoryTab(TabBarButton&, SecondLevelTag) {}
