// The events module's operations serving the cumulative recharge strategy.
#include "events/ModuleEventsCumulativeRecharge.h"
#include "events/UIModuleEventsGeneral.h"
#include "net/NetReader.h"

// The rows go before the tag changes, so none filled for the old tag remain under the new one.
// Layout and background stay as they are, and the second-level tag is not used here. From then on
// RefreshDailyBundle acts only if the new tag is the daily bundle.
void UIModuleEventsGeneral::SwitchTag(FirstLevelTag first, SecondLevelTag) {
  ClearEntries();
  mCurFirstLevelTag = first;
}

Routine UIModuleEventsGeneral::CheckCumulativeRecharge() { co_return; }
Routine UIModuleEventsGeneral::CheckCumulativeRechargeNewest() { co_return; }
Routine UIModuleEventsGeneral::CheckCumulativeRechargeNewestAndReceive(int32_t) { co_return; }
void UIModuleEventsGeneral::ReceiveReward(int32_t, int32_t) {}
void UIModuleEventsGeneral::RefreshCumulativeRechargeBundle() {}
void UIModuleEventsGeneral::OnButtonCumulativeRechargeBundleDefault() {}
void UIModuleEventsGeneral::HandleCumulativeRechargeReceive(NetReader&) {}
void UIModuleEventsGeneral::StartCheckWrapper(Routine) {}
Routine UIModuleEventsGeneral::RestartCheckAndWait() { co_return; }
