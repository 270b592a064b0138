#include "modes/arena/UIModuleArenaChallenge.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "state/LocalArena.h"

void UIModuleArenaChallenge::Register() {
  auto r = ComponentRegistry::Register<UIModuleArenaChallenge>("UIModuleArenaChallenge");
  UIModule::AddProperties(r);
}

void UIModuleArenaChallenge::TransitionIn() { gameObject().SetActive(true); }

void UIModuleArenaChallenge::TransitionOut() { gameObject().SetActive(false); }

void UIModuleArenaChallenge::RivalRefresh(bool fromBattle) {
  (void)fromBattle;
  LocalArena::ClearRivalRefresh();
}

void UIModuleArenaChallenge::RefreshParticipantInfo() {}

void UIModuleArenaChallenge::RefreshRivals() {}
