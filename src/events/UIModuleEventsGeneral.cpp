#include "events/UIModuleEventsGeneral.h"

#include "events/ModuleEventsConvene.h"
#include "events/ModuleEventsCumulativeRecharge.h"
#include "events/ModuleEventsRechargeDailyBundle.h"
#include "net/NetReader.h"

UIModuleEventsGeneral::UIModuleEventsGeneral() = default;
UIModuleEventsGeneral::~UIModuleEventsGeneral() = default;

void UIModuleEventsGeneral::Register() {}
void UIModuleEventsGeneral::Init() {}
void UIModuleEventsGeneral::ShowMode(FirstLevelTag) {}
void UIModuleEventsGeneral::SetCurOption(Layout layout) { mCurOption = layout; }
void UIModuleEventsGeneral::ClearEntries() { mFrame.ClearEntries(); }
void UIModuleEventsGeneral::ChangeBackground(FirstLevelTag tag) { mCurFirstLevelTag = tag; }
void UIModuleEventsGeneral::ChangeBackground(SecondLevelTag) {}
void UIModuleEventsGeneral::UpdateTitle(const std::string&) {}
void UIModuleEventsGeneral::UpdateRefreshTime(const std::string&) {}
void UIModuleEventsGeneral::StartUpdateRefreshTime(const RoutineFactory&) {}
void UIModuleEventsGeneral::StartUpdateRefreshTime(const IndexedRoutineFactory&, int32_t) {}
void UIModuleEventsGeneral::SetCatagoryItems(const std::vector<CatagoryItem>*, int32_t) {}
bool UIModuleEventsGeneral::BuildEntries(int32_t, const std::function<void(OptionEntry&)>&,
                                         const std::function<void(OptionEntry&)>&) {
  return false;
}
void UIModuleEventsGeneral::HandleConveneReceive(NetReader&) {}
void UIModuleEventsGeneral::RefreshDailyBundle() {}
