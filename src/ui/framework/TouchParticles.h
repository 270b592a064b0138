#pragma once
// TouchParticles: a finger or mouse trail on the interface. Under its child "Effect" it
// finds three particle systems: "Burst" (played on release, where the finger left the
// screen), "Trail" and "Drag" (emitting while the finger is down). Each frame the effect
// follows the first touch (or the mouse while its button is held); a touch-down plays
// the menu sound Tap once at volume 0.4. The trail and drag start emitting one frame
// after the effect has moved to the touch, so no streak runs from where it was, and
// stop one frame after the release. Main thread only.

#include "platform/Ref.h"
#include "ui/framework/UIMenuSounds.h"

class GameObject;
class ParticleSystem;

class TouchParticles : public UIMenuSounds {
 public:
  static constexpr float kTapVolume = 0.4f;

  GameObject* effect() const { return mRoot.Get(); }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetDraggerEmission(bool enabled);

  Ref<GameObject> mRoot;
  Ref<ParticleSystem> mBurster;
  Ref<ParticleSystem> mTrail;
  Ref<ParticleSystem> mDragger;
  bool mLastFrameTouch = false;
  bool mDraggerDelayedEnable = false;
  bool mDraggerDelayedDisable = false;
};
