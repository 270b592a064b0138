#pragma once
// UIModule: the base of the panels screens are built from (a tab's content, a list, a
// side window, a drop-down). It is registered nowhere and has no close sequence: Init
// runs when its object is created, PostInit at its first frame and Tick every frame
// with the unscaled frame time; the owner calls TransitionIn and TransitionOut.
// Derived panels that override Awake, Start or Update call the base.

#include "ui/framework/UIMenuSounds.h"

template <class T>
class ComponentRegistration;

class UIModule : public UIMenuSounds {
 public:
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

  // Adds the settings as properties of a panel class's registration; include
  // ComponentRegistry.h.
  template <class T>
  static ComponentRegistration<T>& AddProperties(ComponentRegistration<T>& registration);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

template <class T>
ComponentRegistration<T>& UIModule::AddProperties(ComponentRegistration<T>& r) {
  return AddSoundProperties(r);
}
