/*
 * Loads a sound set by its path, checks sound types that arrive as plain numbers, and plays single
 * clips through the shared menu audio source.
 */
#include "ui/framework/UIMenuSounds.h"

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "ui/framework/UIStatics.h"

void UIMenuSounds::SetMenuSoundsPath(const std::string& path) {
  mMenuSoundsPath = path;
  menuSounds = path.empty() ? nullptr : MenuSoundCollection::Load(path);
}

void UIMenuSounds::PlayMenuSound(const MenuSoundCollection* sounds, MenuSoundCollection::Type type, float volume) {
  if (type == MenuSoundCollection::Type::Nothing || !sounds) return;
  AudioSource* source = UIStatics::menuAudio();
  if (!source) return;
  if (std::shared_ptr<AudioClip> clip = sounds->GetClip(type)) source->PlayOneShot(clip, volume);
}

void UIMenuSounds::SetSoundType(MenuSoundCollection::Type& field, int value) {
  // Count is an exclusive upper bound, so Count itself is refused; checking before the cast keeps
  // out-of-range numbers out of the enum field.
  if (value < 0 || value >= static_cast<int>(MenuSoundCollection::Type::Count))
    return Log::Warning("menu sound type {0} is unknown, kept", value);
  field = static_cast<MenuSoundCollection::Type>(value);
}
