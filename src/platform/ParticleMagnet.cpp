/*
 * Accelerates particles towards the target as damped springs, changing velocity and leaving
 * position alone. The target and system are looked up anew each frame, so either may appear,
 * change or vanish between frames.
 */
#include "platform/ParticleMagnet.h"

#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/ParticleSystem.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void ParticleMagnet::Update() {
  GameObject* goal = target.Get();
  ParticleSystem* system = gameObject().GetComponent<ParticleSystem>();
  if (!goal || !system || system->particleCount() == 0) return;
  const glm::vec3 to = goal->transform().position();
  const float dt = Time::deltaTime();
  std::vector<Particle> particles = system->GetParticles();
  for (Particle& p : particles) {
    // Per axis, 2 units away at velocity 0.5 with both springs 1 gives 1.5; a 0.1 s frame adds
    // 0.15.
    const glm::vec3 a = (to - p.position) * positionSpring - p.velocity * velocitySpring;
    p.velocity += a * dt;
  }
  system->SetParticles(std::move(particles));
}

void ParticleMagnet::Register() {
  ComponentRegistry::Register<ParticleMagnet>("ParticleMagnet")
      .Property("target", &ParticleMagnet::target)
      .Property("positionSpring", &ParticleMagnet::positionSpring)
      .Property("velocitySpring", &ParticleMagnet::velocitySpring);
}
