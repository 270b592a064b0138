#include "events/ModuleEventsRechargeDailyBundle.h"

#include "events/UIModuleEventsGeneral.h"
#include "shop/OptionEntry.h"

ModuleEventsRechargeDailyBundle::ModuleEventsRechargeDailyBundle(UIModuleEventsGeneral& module)
    : mModuleEventsGeneral(module) {}
void ModuleEventsRechargeDailyBundle::Refresh() {}
std::string ModuleEventsRechargeDailyBundle::GetNextRefreshTimeString() { return {}; }
int32_t ModuleEventsRechargeDailyBundle::LeftPurchaseTimes(const PeriodicalBundleTable::Data*) { return 0; }
void ModuleEventsRechargeDailyBundle::RefreshEntry(OptionEntry&) {}
void ModuleEventsRechargeDailyBundle::RefreshEntryAvailability(OptionEntry&) {}
void ModuleEventsRechargeDailyBundle::OnButtonClick(int32_t) {}
