#include "events/UIModuleRedeemCode.h"

#include "platform/ComponentRegistry.h"

void UIModuleRedeemCode::Register() {
  auto registration = ComponentRegistry::Register<UIModuleRedeemCode>("UIModuleRedeemCode");
  UIModule::AddProperties(registration);
}

