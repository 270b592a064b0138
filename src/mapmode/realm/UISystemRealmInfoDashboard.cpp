/*
 * Registers the screen with the base properties alone and adds no show handler.
 */
#include "mapmode/realm/UISystemRealmInfoDashboard.h"

#include "platform/ComponentRegistry.h"

void UISystemRealmInfoDashboard::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmInfoDashboard>("UISystemRealmInfoDashboard");
  UISystem::AddProperties(r);
}
