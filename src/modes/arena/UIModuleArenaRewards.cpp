#include "modes/arena/UIModuleArenaRewards.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void UIModuleArenaRewards::Register() {
  auto r = ComponentRegistry::Register<UIModuleArenaRewards>("UIModuleArenaRewards");
  UIModule::AddProperties(r);
}

void UIModuleArenaRewards::TransitionIn() { gameObject().SetActive(true); }

void UIModuleArenaRewards::TransitionOut() { gameObject().SetActive(false); }
