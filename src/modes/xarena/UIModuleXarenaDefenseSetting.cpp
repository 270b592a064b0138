#include "modes/xarena/UIModuleXarenaDefenseSetting.h"

#include "platform/ComponentRegistry.h"

void UIModuleXarenaDefenseSetting::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaDefenseSetting>("UIModuleXarenaDefenseSetting");
  UIModule::AddProperties(registration);
}

void UIModuleXarenaDefenseSetting::Refresh(bool updateCache) { (void)updateCache; }
