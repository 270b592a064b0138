/*
 * Moves an object towards a sampled point of a StageProgression path: Start prepares the path, and
 * Update samples it and closes part of the gap.
 */
#include "battle/presentation/MoveAlongStage.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void MoveAlongStage::Start() {
  // The check keeps a path that is already initialised from being initialised again.
  if (StageProgression* path = Progression.Get(); path && !path->initialised()) path->Init();
}

void MoveAlongStage::Update() {
  const StageProgression* path = Progression.Get();
  if (!path) return;
  const float dt = Time::deltaTime();
  // With Speed 2 and spring 0.05, the sampled parameter grows by 0.1 per second.
  if (AutoMoving) t += Speed * dt;
  mDestination = path->Sample(t * spring);
  const glm::vec3 now = transform().position();
  // The clamp prevents overshoot on a long frame: 5 × 0.3 s would be 1.5 times the gap, and
  // instead lands on the destination.
  transform().SetPosition(now + (mDestination - now) * std::clamp(spring2 * dt, 0.0f, 1.0f));
}

void MoveAlongStage::Register() {
  ComponentRegistry::Register<MoveAlongStage>("MoveAlongStage")
      .Property("AutoMoving", &MoveAlongStage::AutoMoving)
      .Property("Speed", &MoveAlongStage::Speed)
      .Property("Progression", &MoveAlongStage::Progression)
      .Property("t", &MoveAlongStage::t)
      .Property("spring", &MoveAlongStage::spring)
      .Property("spring2", &MoveAlongStage::spring2);
}
