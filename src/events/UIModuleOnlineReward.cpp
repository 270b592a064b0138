#include "events/UIModuleOnlineReward.h"

#include "platform/ComponentRegistry.h"

void UIModuleOnlineReward::Register() {
  auto registration = ComponentRegistry::Register<UIModuleOnlineReward>("UIModuleOnlineReward");
  UIModule::AddProperties(registration);
}
void UIModuleOnlineReward::Refresh() {}
