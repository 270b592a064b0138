#include "events/UIModuleEventsNewComerLogin.h"

#include "platform/ComponentRegistry.h"

void UIModuleEventsNewComerLogin::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventsNewComerLogin>("UIModuleEventsNewComerLogin");
  UIModule::AddProperties(registration);
}

