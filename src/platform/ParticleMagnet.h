#pragma once
// Springs the live particles of its object's particle system towards a target object:
// each frame, for every particle, a = (target position − particle position) ×
// positionSpring − velocity × velocitySpring and velocity += a × scaled delta. Without
// a target, a particle system or particles it does nothing.
// Users: battle/abilities (a stream of particles flying to each enemy).

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class ParticleSystem;

class ParticleMagnet : public Component {
 public:
  Ref<GameObject> target;
  float positionSpring = 1.0f;
  float velocitySpring = 1.0f;

  static void Register();

 protected:
  void Update() override;
};
