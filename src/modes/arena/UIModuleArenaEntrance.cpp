#include "modes/arena/UIModuleArenaEntrance.h"

#include "modes/arena/UISystemArena.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UIModuleArenaEntrance::Register() {
  using M = UIModuleArenaEntrance;
  auto r = ComponentRegistry::Register<M>("UIModuleArenaEntrance");
  UIModule::AddProperties(r).Property("runtimeSprites", &M::runtimeSprites);
}

void UIModuleArenaEntrance::Refresh() {
  if (!mInitialized) {
    mInitialized = true;
    mOwner = Ref<UISystemArena>(UISystemArena::Get());
  }
  RefreshCountdown(true);
  RefreshParticipant();
}

void UIModuleArenaEntrance::RefreshCountdown(bool forced) { (void)forced; }

void UIModuleArenaEntrance::RefreshParticipant() {}

void UIModuleArenaEntrance::TransitionIn() { TransitionInWithoutAnimation(); }

void UIModuleArenaEntrance::TransitionInWithoutAnimation() {
  gameObject().SetActive(true);
  Refresh();
}

void UIModuleArenaEntrance::TransitionOut() { gameObject().SetActive(false); }
