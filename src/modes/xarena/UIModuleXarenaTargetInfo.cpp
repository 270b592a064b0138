#include "modes/xarena/UIModuleXarenaTargetInfo.h"

#include "platform/ComponentRegistry.h"

void UIModuleXarenaTargetInfo::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaTargetInfo>("UIModuleXarenaTargetInfo");
  UIModule::AddProperties(registration);
}

void UIModuleXarenaTargetInfo::SetTarget(int32_t rank) { mTargetRank = rank; }
