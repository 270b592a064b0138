#pragma once
// UIMenuSounds: the open and close sounds that screens (UISystem) and panels (UIModule)
// both carry, the base they derive from: the sound set by resource path, the two sound
// types with their volumes, and how one clip of them is played.

#include <memory>
#include <string>

#include "core/MenuSoundCollection.h"
#include "platform/Component.h"

template <class T>
class ComponentRegistration;

class UIMenuSounds : public Component {
 public:
  // ---- Settings (set by the template or scene) ------------------------------------------
  std::shared_ptr<MenuSoundCollection> menuSounds;
  MenuSoundCollection::Type openSound = MenuSoundCollection::Type::Nothing;
  float openSoundVol = 1.0f;
  MenuSoundCollection::Type closeSound = MenuSoundCollection::Type::Nothing;
  float closeSoundVol = 1.0f;

  // Resource path of menuSounds (the registered property); empty clears the set.
  const std::string& menuSoundsPath() const { return mMenuSoundsPath; }
  void SetMenuSoundsPath(const std::string& path);

  // The menu sound helper screens and panels share: one clip of the type from the set,
  // once, on the menu audio source at the volume scale; nothing when any part is missing.
  static void PlayMenuSound(const MenuSoundCollection* sounds, MenuSoundCollection::Type type, float volume);
  // A sound type read from data, checked: out of range is logged and the field kept.
  static void SetSoundType(MenuSoundCollection::Type& field, int value);

  // Adds the settings as properties of a screen or panel class's registration; include
  // ComponentRegistry.h.
  template <class T>
  static ComponentRegistration<T>& AddSoundProperties(ComponentRegistration<T>& registration);

 private:
  std::string mMenuSoundsPath;
};

template <class T>
ComponentRegistration<T>& UIMenuSounds::AddSoundProperties(ComponentRegistration<T>& r) {
  return r
      .template Property<std::string>(
          "menuSounds", [](T& m, const std::string& v) { m.SetMenuSoundsPath(v); },
          [](const T& m) { return m.menuSoundsPath(); })
      .template Property<int>(
          "openSound", [](T& m, const int& v) { SetSoundType(m.openSound, v); },
          [](const T& m) { return static_cast<int>(m.openSound); })
      .template Property<float>(
          "openSoundVol", [](T& m, const float& v) { m.openSoundVol = v; }, [](const T& m) { return m.openSoundVol; })
      .template Property<int>(
          "closeSound", [](T& m, const int& v) { SetSoundType(m.closeSound, v); },
          [](const T& m) { return static_cast<int>(m.closeSound); })
      .template Property<float>(
          "closeSoundVol", [](T& m, const float& v) { m.closeSoundVol = v; },
          [](const T& m) { return m.closeSoundVol; });
}
