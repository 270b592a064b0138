#include "modes/xarena/UIModuleXarenaChallenge.h"

#include "platform/ComponentRegistry.h"

void UIModuleXarenaChallenge::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaChallenge>("UIModuleXarenaChallenge");
  UIModule::AddProperties(registration);
}
