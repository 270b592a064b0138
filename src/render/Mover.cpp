/*
 * Eases from a position of its own, read from the transform once in Start, so later outside moves
 * are overwritten while it is active.
 */
#include "render/Mover.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void Mover::SetDestination(const glm::vec3& destination) {
  mDestination = destination;
  mActivated = true;
}

void Mover::Start() { mPosition = transform().localPosition(); }

void Mover::Update() {
  if (!mActivated) return;
  const float dt = Time::deltaTime();
  for (int axis = 0; axis < 3; ++axis) {
    // With dt 0.1 and spring 5 the share is 0.5; the cap at 1 keeps a long frame from
    // overshooting.
    const float f = std::clamp(dt * spring[axis], 0.0f, 1.0f);
    mPosition[axis] += (mDestination[axis] - mPosition[axis]) * f;
  }
  transform().SetLocalPosition(mPosition);
}

void Mover::Register() { ComponentRegistry::Register<Mover>("Mover").Property("spring", &Mover::spring); }
