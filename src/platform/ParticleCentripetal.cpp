/*
 * Pulls particles towards the object by changing their velocities only; positions are left to the
 * particle system. Setup or Start supplies the system, and Update edits a copy of the particles,
 * then hands it back whole.
 */
#include "platform/ParticleCentripetal.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void ParticleCentripetal::Setup(ParticleSystem* system, float spring) {
  mSystem = Ref<ParticleSystem>(system);
  positionSpring = spring;
  mInitialized = true;
}

void ParticleCentripetal::Start() {
  // An earlier Setup wins, so its system and spring are not overwritten.
  if (mInitialized) return;
  if (ParticleSystem* system = gameObject().GetComponent<ParticleSystem>()) Setup(system, positionSpring);
}

void ParticleCentripetal::Update() {
  ParticleSystem* system = mSystem.Get();
  if (!system || system->particleCount() == 0) return;
  const glm::vec3 centre = transform().position();
  const float dt = Time::deltaTime();
  // Keeps the index into a within its three components: an axis of 5 acts as 2.
  const int freeAxis = std::clamp(axis, 0, 2);
  std::vector<Particle> particles = system->GetParticles();
  for (Particle& p : particles) {
    // With a start lifetime of 2 and 0.5 remaining, age is 0.75; a start lifetime of 0 counts as
    // fully aged, which avoids the division.
    const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
    const float k = forceOverTime.Evaluate(std::clamp(age, 0.0f, 1.0f));
    glm::vec3 a = (centre - p.position) * positionSpring - p.velocity * velocitySpring;
    a[freeAxis] = 0.0f;
    p.velocity += a * k * dt;
  }
  system->SetParticles(std::move(particles));
}

void ParticleCentripetal::Register() {
  ComponentRegistry::Register<ParticleCentripetal>("ParticleCentripetal")
      .Property("positionSpring", &ParticleCentripetal::positionSpring)
      .Property("velocitySpring", &ParticleCentripetal::velocitySpring)
      .Property("max", &ParticleCentripetal::max)
      .Property("axis", &ParticleCentripetal::axis);
}
