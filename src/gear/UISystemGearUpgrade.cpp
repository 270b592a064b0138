/*
 * Registers the upgrade screen as a component and its Show under the same name; the behaviour
 * comes from its base class.
 */
#include "gear/UISystemGearUpgrade.h"

#include "platform/ComponentRegistry.h"

UISystemGearUpgrade::UISystemGearUpgrade() = default;
UISystemGearUpgrade::~UISystemGearUpgrade() = default;

void UISystemGearUpgrade::Register() {
  auto r = ComponentRegistry::Register<UISystemGearUpgrade>("UISystemGearUpgrade");
  UISystem::AddProperties(r);
  RegisterHostShow("UISystemGearUpgrade", &Show);
}
