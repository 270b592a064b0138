#include "modes/xarena/UIModuleXarenaPrepare.h"

#include "platform/ComponentRegistry.h"

void UIModuleXarenaPrepare::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaPrepare>("UIModuleXarenaPrepare");
  UIModule::AddProperties(registration);
}

void UIModuleXarenaPrepare::Show(int32_t defOrAtt) {
  mDefOrAtt = defOrAtt;
  TransitionIn();
}
