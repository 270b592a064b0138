#pragma once
// Turns the live particles of its object's particle system to face the main camera about
// the world's up axis: after every object has moved (LateUpdate), each particle's
// rotation becomes (0, −yaw, 0) degrees, yaw being the camera's turn about the vertical.
// Without a particle system or a main camera at its start it does nothing.

#include "platform/Component.h"
#include "platform/Ref.h"

class ParticleSystem;
class GameObject;

class ParticleFaceCameraWithWorldUp : public Component {
 public:
  static void Register();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Ref<ParticleSystem> mSystem;
  Ref<GameObject> mCamera;
};
