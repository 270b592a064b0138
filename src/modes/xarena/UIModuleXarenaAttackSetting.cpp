#include "modes/xarena/UIModuleXarenaAttackSetting.h"

#include "platform/ComponentRegistry.h"

void UIModuleXarenaAttackSetting::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaAttackSetting>("UIModuleXarenaAttackSetting");
  UIModule::AddProperties(registration);
}

void UIModuleXarenaAttackSetting::Show(const DataStructure::XarenaParticipant& target) {
  (void)target;
  TransitionIn();
  Refresh();
}

void UIModuleXarenaAttackSetting::Refresh() {}
