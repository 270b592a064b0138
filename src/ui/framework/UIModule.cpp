#include "ui/framework/UIModule.h"

#include "platform/AudioSource.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "ui/framework/UIStatics.h"

void UIModule::SetMenuSoundsPath(const std::string& path) {
  mMenuSoundsPath = path;
  menuSounds = path.empty() ? nullptr : MenuSoundCollection::Load(path);
}

void UIModule::SetInteractable(bool interactable) {
  CanvasGroup* group = gameObject().GetOrAddComponent<CanvasGroup>();
  group->SetInteractable(interactable);
  group->SetBlocksRaycasts(interactable);
}

void UIModule::PlayOpenSound() { PlayMenuSound(menuSounds.get(), openSound, openSoundVol); }

void UIModule::PlayCloseSound() { PlayMenuSound(menuSounds.get(), closeSound, closeSoundVol); }

void UIModule::PlayMenuSound(const MenuSoundCollection* sounds, MenuSoundCollection::Type type, float volume) {
  if (type == MenuSoundCollection::Type::Nothing || !sounds) return;
  AudioSource* source = UIStatics::menuAudio();
  if (!source) return;
  if (std::shared_ptr<AudioClip> clip = sounds->GetClip(type)) source->PlayOneShot(clip, volume);
}

void UIModule::SetSoundType(MenuSoundCollection::Type& field, int value) {
  if (value < 0 || value >= static_cast<int>(MenuSoundCollection::Type::Count))
    return Log::Warning("menu sound type {0} is unknown, kept", value);
  field = static_cast<MenuSoundCollection::Type>(value);
}

void UIModule::Awake() { Init(); }

void UIModule::Start() { PostInit(); }

void UIModule::Update() { Tick(Time::unscaledDeltaTime()); }
