#include "events/ModuleEventsConvene.h"

#include "events/UIModuleEventsGeneral.h"
#include "shop/OptionEntry.h"

void ModuleEventsConvene::SortConveneRewards() {}
void ModuleEventsConvene::Refresh() {}
std::string ModuleEventsConvene::GetNextRefreshTimeString() { return {}; }
void ModuleEventsConvene::RefreshEntry(OptionEntry&) {}
void ModuleEventsConvene::RefreshEntryAvailability(OptionEntry&) {}
void ModuleEventsConvene::OnButtonClick(int32_t) {}
void ModuleEventsConvene::GoToSummon() {}
int32_t ModuleEventsConvene::CurrentTotal() { return 0; }
bool ModuleEventsConvene::IsClaimed(int32_t) { return false; }
