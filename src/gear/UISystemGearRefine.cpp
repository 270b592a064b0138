/*
 * Registers the refine screen as a component with the common UISystem properties and makes it
 * openable by name.
 */
#include "gear/UISystemGearRefine.h"

#include "platform/ComponentRegistry.h"

UISystemGearRefine::UISystemGearRefine() = default;
UISystemGearRefine::~UISystemGearRefine() = default;

void UISystemGearRefine::Register() {
  auto r = ComponentRegistry::Register<UISystemGearRefine>("UISystemGearRefine");
  UISystem::AddProperties(r);
  RegisterHostShow("UISystemGearRefine", &Show);
}
