#pragma once
// The scene component that owns the game's mixer and menu sound set. The most recently
// woken one is the master (mInstance) and serves the whole game through the static
// operations: a mixer group by name, a random clip of a menu sound kind, and playing
// a menu sound once on the screen framework's menu audio source.
//
// Scene data names the assets by resource path: "mixer" (an AudioMixer description)
// and "menuSounds" (a MenuSoundCollection). Code may set the members directly.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MenuSoundCollection.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"

class MasterAudio : public Component {
 public:
  static Ref<MasterAudio> mInstance;  // null once the master is destroyed

  std::shared_ptr<AudioMixer> mixer;
  std::shared_ptr<MenuSoundCollection> menuSounds;

  // The first group of the master's mixer matching the name (the mixer's group-path
  // matching: "Sfx" finds "Master/Sfx"); null without a master, a mixer or a match.
  static std::shared_ptr<AudioMixerGroup> GetMixerGroup(std::string_view name);
  static std::shared_ptr<MenuSoundCollection> GetMenuSounds();
  // Plays a clip of the kind once on the menu audio source at the volume, beside
  // whatever that source plays. Nothing without a master with a menu sound set, a menu
  // source, or a clip of the kind.
  static void PlayMenuSfx(MenuSoundCollection::Type type, float volume);
  // The same; returns the played clip's length in seconds, 0 when nothing played.
  static float PlayMenuSfx1(MenuSoundCollection::Type type, float volume);

  // The menu audio source is the screen framework's (the main canvas's source, or none
  // without a main canvas). The framework sits above core, so it installs this
  // provider at start-up; without one there is no menu source and menus are silent.
  static void SetMenuAudioProvider(std::function<AudioSource*()> provider);
  static AudioSource* MenuAudio();

  const std::string& mixerPath() const { return mMixerPath; }
  void SetMixerPath(const std::string& path);
  const std::string& menuSoundsPath() const { return mMenuSoundsPath; }
  void SetMenuSoundsPath(const std::string& path);

  static void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;

  // The mixer's snapshot of each name, in order (null and a warning for each missing one,
  // all null and one warning without a mixer).
  template <std::size_t N>
  void FindSnapshots(const std::array<std::string, N>& names,
                     std::array<std::shared_ptr<AudioMixerSnapshot>, N>& snapshots, const char* owner) const {
    if (!mixer) {
      WarnNoMixer(owner);
      return;
    }
    for (std::size_t i = 0; i < N; ++i) {
      snapshots[i] = mixer->FindSnapshot(names[i]);
      if (!snapshots[i]) WarnNoSnapshot(owner, names[i]);
    }
  }

  // Blends the mixer over the found snapshots with their weights, in order; a missing
  // snapshot is left out with its weight. Nothing without a mixer or a found snapshot;
  // the mixer refuses (the mix stays) when no weight left is above 0.
  template <std::size_t N>
  void BlendSnapshots(const std::array<std::shared_ptr<AudioMixerSnapshot>, N>& snapshots,
                      const std::array<float, N>& weights, float seconds) const {
    if (!mixer) return;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> found;
    std::vector<float> kept;
    for (std::size_t i = 0; i < N; ++i) {
      if (!snapshots[i]) continue;
      found.push_back(snapshots[i]);
      kept.push_back(weights[i]);
    }
    if (!found.empty()) mixer->TransitionToSnapshots(found, kept, seconds);
  }

  // Registers the scene-settable members for a derived type too.
  template <class T>
  static ComponentRegistration<T>& AddProperties(ComponentRegistration<T>& registration) {
    return registration.template Property<std::string>("mixer", &MasterAudio::SetMixerPath, &MasterAudio::mixerPath)
        .template Property<std::string>("menuSounds", &MasterAudio::SetMenuSoundsPath, &MasterAudio::menuSoundsPath);
  }

 private:
  void WarnNoMixer(const char* owner) const;
  void WarnNoSnapshot(const char* owner, const std::string& name) const;

  std::string mMixerPath;
  std::string mMenuSoundsPath;
};
