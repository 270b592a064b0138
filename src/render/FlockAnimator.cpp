/*
 * Flies the object's children as a reused flock. Start hides them and records them as a fixed
 * pool, Update launches at most one idle child per frame and moves the active ones, and a child
 * that has covered `length` is hidden and becomes free again. Positions are local, so the flock
 * follows this object.
 */
#include "render/FlockAnimator.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/VisualRandom.h"
#include "platform/ComponentRegistry.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void FlockAnimator::Start() {
  GameObject& self = gameObject();
  mInstances.clear();
  mInstances.reserve(static_cast<std::size_t>(self.childCount()));
  for (int i = 0; i < self.childCount(); ++i) {
    GameObject* child = self.GetChild(i);
    Instance instance;
    instance.mObject = Ref<GameObject>(child);
    child->SetActive(false);
    mInstances.push_back(instance);
  }
}

int FlockAnimator::activeCount() const {
  int n = 0;
  for (const Instance& i : mInstances) n += i.mActive ? 1 : 0;
  return n;
}

// The child must still exist; Update checks that before calling.
void FlockAnimator::Launch(Instance& instance) {
  GameObject* object = instance.mObject.Get();
  // The start point lies in a rectangle centred on the origin: an emitShape.x of 4 gives x from -2
  // to 2.
  instance.mPosition = {VisualRandom::Range(-emitShape.x * 0.5f, emitShape.x * 0.5f),
                        VisualRandom::Range(-emitShape.y * 0.5f, emitShape.y * 0.5f), 0.0f};
  const float heading = glm::radians(VisualRandom::Range(startRotation.x, startRotation.y));
  // Heading 0 is +z and 90 degrees is +x. The vector has unit length, so speed is distance per
  // second.
  instance.mDirection = {std::sin(heading), 0.0f, std::cos(heading)};
  instance.mSpeed = VisualRandom::Range(startSpeed.x, startSpeed.y);
  instance.mTraveledDistance = 0.0f;
  instance.mActive = true;
  object->SetActive(true);
  Transform& t = object->transform();
  t.SetLocalPosition(instance.mPosition);
  // A heading read from a non-finite angle keeps the child's last rotation.
  if (std::isfinite(heading)) t.SetLocalRotation(glm::quatLookAtLH(instance.mDirection, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void FlockAnimator::Update() {
  const float dt = Time::deltaTime();
  mEmitCounter += dt * emitRate;
  if (mEmitCounter > 1.0f) {
    // The excess is dropped, so a long frame launches one child, not several; with no idle child
    // the turn simply passes.
    mEmitCounter = 0.0f;
    for (Instance& instance : mInstances)
      if (!instance.mActive && instance.mObject) {
        Launch(instance);
        break;
      }
  }
  for (Instance& instance : mInstances) {
    if (!instance.mActive) continue;
    GameObject* object = instance.mObject.Get();
    const float step = dt * instance.mSpeed;
    instance.mTraveledDistance += step;
    // Tested before the move, so a child is never placed beyond `length`. A length of zero or less
    // retires even a child launched this frame.
    if (!object || length <= 0.0f || instance.mTraveledDistance > length) {
      instance.mActive = false;
      if (object) object->SetActive(false);
      continue;
    }
    instance.mPosition += instance.mDirection * step;
    object->transform().SetLocalPosition(instance.mPosition);
  }
}

void FlockAnimator::Register() {
  ComponentRegistry::Register<FlockAnimator>("FlockAnimator")
      .Property("length", &FlockAnimator::length)
      .Property("emitShape", &FlockAnimator::emitShape)
      .Property("startSpeed", &FlockAnimator::startSpeed)
      .Property("startRotation", &FlockAnimator::startRotation)
      .Property("emitRate", &FlockAnimator::emitRate);
}
