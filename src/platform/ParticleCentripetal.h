#pragma once
// Springs the live particles of its object's particle system back towards the object:
// each frame, for every particle, with k = forceOverTime at its age (clamp01(1 − remaining
// over start lifetime)), a = (object position − particle position) × positionSpring −
// velocity × velocitySpring, its component along `axis` (0 x, 1 y, 2 z) set to 0, and
// velocity += a × k × scaled delta. Our particles live in world space, so the pull is
// towards the object's world position. Without a particle system or particles it does
// nothing.

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class ParticleSystem;

class ParticleCentripetal : public Component {
 public:
  float positionSpring = 1.0f;
  float velocitySpring = 1.0f;
  float max = 10.0f;  // kept with the settings; the pull has no limit
  AnimationCurve forceOverTime = AnimationCurve::FromPoints({{0.0f, 1.0f}, {1.0f, 1.0f}});
  int axis = 1;  // the axis along which no force acts

  // Adopts the system and the position spring; a set-up made before the component
  // starts is kept by its start.
  void Setup(ParticleSystem* system, float spring);

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<ParticleSystem> mSystem;
  bool mInitialized = false;
};
