#include "modes/xarena/UIModuleXarenaDefenseRecord.h"

#include "platform/ComponentRegistry.h"

void UIModuleXarenaDefenseRecord::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaDefenseRecord>("UIModuleXarenaDefenseRecord");
  UIModule::AddProperties(registration);
}

void UIModuleXarenaDefenseRecord::Refresh() {}
