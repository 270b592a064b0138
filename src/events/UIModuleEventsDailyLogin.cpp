#include "events/UIModuleEventsDailyLogin.h"

#include "platform/ComponentRegistry.h"

void UIModuleEventsDailyLogin::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventsDailyLogin>("UIModuleEventsDailyLogin");
  UIModule::AddProperties(registration);
}

