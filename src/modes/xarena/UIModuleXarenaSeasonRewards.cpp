#include "modes/xarena/UIModuleXarenaSeasonRewards.h"

#include "platform/ComponentRegistry.h"

void UIModuleXarenaSeasonRewards::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaSeasonRewards>("UIModuleXarenaSeasonRewards");
  UIModule::AddProperties(registration);
}
