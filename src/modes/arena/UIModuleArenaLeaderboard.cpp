#include "modes/arena/UIModuleArenaLeaderboard.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void UIModuleArenaLeaderboard::Register() {
  auto r = ComponentRegistry::Register<UIModuleArenaLeaderboard>("UIModuleArenaLeaderboard");
  UIModule::AddProperties(r);
}

void UIModuleArenaLeaderboard::TransitionIn() { gameObject().SetActive(true); }

void UIModuleArenaLeaderboard::TransitionOut() { gameObject().SetActive(false); }
