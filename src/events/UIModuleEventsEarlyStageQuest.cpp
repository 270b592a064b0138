#include "events/UIModuleEventsEarlyStageQuest.h"

#include "platform/ComponentRegistry.h"

void UIModuleEventsEarlyStageQuest::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventsEarlyStageQuest>("UIModuleEventsEarlyStageQuest");
  UIModule::AddProperties(registration);
}
void UIModuleEventsEarlyStageQuest::Refresh() {}
