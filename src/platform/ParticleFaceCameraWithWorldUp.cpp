/*
 * Gives all live particles one shared rotation taken from the camera's yaw. Start finds the system
 * and camera once and keeps weak handles, which LateUpdate checks each frame, so a destroyed
 * camera or system simply ends the turning.
 */
#include "platform/ParticleFaceCameraWithWorldUp.h"

#include <utility>
#include <vector>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"

void ParticleFaceCameraWithWorldUp::Start() {
  mSystem = Ref<ParticleSystem>(gameObject().GetComponent<ParticleSystem>());
  if (Camera* camera = Camera::main()) mCamera = Ref<GameObject>(&camera->gameObject());
}

void ParticleFaceCameraWithWorldUp::LateUpdate() {
  ParticleSystem* system = mSystem.Get();
  GameObject* camera = mCamera.Get();
  if (!system || !camera || system->particleCount() == 0) return;
  const float yaw = camera->transform().eulerAngles().y;
  // The rotations are set on a copy, so they take effect only through SetParticles.
  std::vector<Particle> particles = system->GetParticles();
  for (Particle& p : particles) p.rotation = glm::vec3(0.0f, -yaw, 0.0f);
  system->SetParticles(std::move(particles));
}

void ParticleFaceCameraWithWorldUp::Register() {
  ComponentRegistry::Register<ParticleFaceCameraWithWorldUp>("ParticleFaceCameraWithWorldUp");
}
