/*
 * Maps the component callbacks Awake, Start and Update onto the Init, PostInit and Tick steps, and
 * plays a panel's own sounds through the shared helper.
 */
#include "ui/framework/UIModule.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

void UIModule::SetInteractable(bool interactable) {
  CanvasGroup* group = gameObject().GetOrAddComponent<CanvasGroup>();
  group->SetInteractable(interactable);
  group->SetBlocksRaycasts(interactable);
}

void UIModule::PlayOpenSound() { PlayMenuSound(menuSounds.get(), openSound, openSoundVol); }

void UIModule::PlayCloseSound() { PlayMenuSound(menuSounds.get(), closeSound, closeSoundVol); }

void UIModule::Awake() { Init(); }

void UIModule::Start() { PostInit(); }

// Unscaled time keeps panels ticking at normal speed while game time is slowed.
void UIModule::Update() { Tick(Time::unscaledDeltaTime()); }
