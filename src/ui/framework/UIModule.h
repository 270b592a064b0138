#pragma once
// UIModule: the base of the panels screens are built from (a tab's content, a list, a
// side window, a drop-down). It is registered nowhere and has no close sequence: Init
// runs when its object is created, PostInit at its first frame and Tick every frame
// with the unscaled frame time; the owner calls TransitionIn and TransitionOut.
// Derived panels that override Awake, Start or Update call the base.

#include <memory>
#include <string>

#include "core/MenuSoundCollection.h"
#include "platform/Component.h"

template <class T>
class ComponentRegistration;

class UIModule : public Component {
 public:
  // ---- Settings (set by the panel's template or scene) --------------------------------
  std::shared_ptr<MenuSoundCollection> menuSounds;
  MenuSoundCollection::Type openSound = MenuSoundCollection::Type::Nothing;
  float openSoundVol = 1.0f;
  MenuSoundCollection::Type closeSound = MenuSoundCollection::Type::Nothing;
  float closeSoundVol = 1.0f;

  // Resource path of menuSounds (the registered property); empty clears the set.
  const std::string& menuSoundsPath() const { return mMenuSoundsPath; }
  void SetMenuSoundsPath(const std::string& path);

  // ---- Overridable steps, all empty in the base ---------------------------------------
  virtual void Init() {}
  virtual void PostInit() {}
  virtual void Tick(float deltaTime) { (void)deltaTime; }
  virtual void TransitionIn() {}
  virtual void TransitionOut() {}

  // Sets interactable and blocks-raycasts of the object's canvas group (added if missing).
  void SetInteractable(bool interactable);
  // One clip of openSound / closeSound from menuSounds on the menu audio source; nothing
  // for Nothing, without a sound set or without a menu audio source.
  void PlayOpenSound();
  void PlayCloseSound();

  // The menu sound helper screens and panels share: one clip of the type from the set,
  // once, on the menu audio source at the volume scale; nothing when any part is missing.
  static void PlayMenuSound(const MenuSoundCollection* sounds, MenuSoundCollection::Type type, float volume);
  // A sound type read from data, checked: out of range is logged and the field kept.
  static void SetSoundType(MenuSoundCollection::Type& field, int value);

  // Adds the settings as properties of a panel class's registration; include
  // ComponentRegistry.h.
  template <class T>
  static ComponentRegistration<T>& AddProperties(ComponentRegistration<T>& registration);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::string mMenuSoundsPath;
};

template <class T>
ComponentRegistration<T>& UIModule::AddProperties(ComponentRegistration<T>& r) {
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
