/*
 * Scene data names a collection and a kind of sound, and each click asks that collection for a
 * clip and plays it through the shared menu source.
 */
#include "core/PlaySoundEffectWhenTapped.h"

#include "core/MasterAudio.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"

void PlaySoundEffectWhenTapped::Register() {
  ComponentRegistry::Register<PlaySoundEffectWhenTapped>("PlaySoundEffectWhenTapped")
      .Property<std::string>(
          "soundCollection",
          [](PlaySoundEffectWhenTapped& self, const std::string& path) {
            // The path is kept beside the loaded collection so that the getter can hand back the
            // text that scene data gave.
            self.mSoundCollectionPath = path;
            // An empty path drops the collection, and OnPointerClick then returns without a sound.
            self.soundCollection = path.empty() ? nullptr : MenuSoundCollection::Load(path);
          },
          [](const PlaySoundEffectWhenTapped& self) { return self.mSoundCollectionPath; })
      .Property<int>(
          "type",
          [](PlaySoundEffectWhenTapped& self, int type) { self.type = static_cast<MenuSoundCollection::Type>(type); },
          [](const PlaySoundEffectWhenTapped& self) { return static_cast<int>(self.type); })
      .EntryPoint("OnPointerClick", &PlaySoundEffectWhenTapped::OnPointerClick);
}

void PlaySoundEffectWhenTapped::OnPointerClick() {
  AudioSource* source = MasterAudio::MenuAudio();
  if (!source || !soundCollection || !source->isActiveAndEnabled()) return;
  if (std::shared_ptr<AudioClip> clip = soundCollection->GetClip(type)) source->PlayOneShot(clip, 1.0f);
}
