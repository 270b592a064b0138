#include "modes/arena/UIModuleArenaDefenseRecord.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void UIModuleArenaDefenseRecord::Register() {
  auto r = ComponentRegistry::Register<UIModuleArenaDefenseRecord>("UIModuleArenaDefenseRecord");
  UIModule::AddProperties(r);
}

void UIModuleArenaDefenseRecord::TransitionIn() { gameObject().SetActive(true); }

void UIModuleArenaDefenseRecord::TransitionOut() { gameObject().SetActive(false); }
