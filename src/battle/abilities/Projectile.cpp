/*
 * Flies a component's object to its target and reports the arrival once. Setup captures the start,
 * the goal and the callback; each Update then runs Step, which refreshes the goal, measures the
 * distance and lets the virtual Tick decide how far to move. Step sets mDistance and mDirection
 * before Tick, and a Tick override depends on both. Tick changes only mPosition, which Step copies
 * to the transform.
 */
#include "battle/abilities/Projectile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "platform/Time.h"

void Projectile::Setup(GameObject* target, HitCallback callback) {
  mPosition = transform().position();
  mStartPosition = mPosition;
  mTarget = target;
  mFollowing = target != nullptr;
  mDestination = target ? target->transform().position() : mPosition;
  const glm::vec3 offset = mDestination - mStartPosition;
  const float length = glm::length(offset);
  if (length > 0.0f) mDirection = offset / length;
  Reset();
  mCallback = std::move(callback);
  // Drops the owner of an earlier flight. The overload that takes an owner calls this one first
  // and stores its owner afterwards, so that order must stay.
  mOwner.reset();
  mHit = false;
}

float Projectile::Tick(float deltaTime) {
  const bool near = mDistance < reachRange;
  const float aim = near ? mMaxSpeed * 0.5f : mMaxSpeed;
  const float factor = std::min(1.0f, deltaTime * (near ? 5.0f : 4.0f));
  // Closes a share of the gap to the aimed speed. From rest, far away, with top speed 20 and a
  // frame of 0.02 s, the share is 0.08 and the speed becomes 1.6. Capping the share at 1 keeps a
  // long frame from overshooting the aim.
  mSpeed += (aim - mSpeed) * factor;
  // Limited to the remaining distance, so a fast projectile stops at the goal instead of flying
  // past it.
  const float step = std::min(mSpeed * deltaTime, mDistance);
  mPosition += mDirection * step;
  return step;
}

void Projectile::Step(float deltaTime) {
  if (mHit) return;
  if (const BattleModeBase* mode = BattleStatics::battleMode(); mode && mode->paused()) return;
  if (mFollowing && mTarget) mDestination = mTarget->transform().position();
  const float d = glm::distance(mPosition, mDestination);
  mDistance = d;
  if (d > minMoveDistance) {
    mDirection = (mDestination - mPosition) / d;
    (void)Tick(deltaTime);
    transform().SetPosition(mPosition);
    if (alignRotation) {
      // Forward is +Z: look along the direction with the world's up axis.
      const glm::vec3 up(0.0f, 1.0f, 0.0f);
      // Near the vertical the direction and the up axis are almost parallel and define no stable
      // rotation, so the previous one is kept.
      if (std::abs(glm::dot(mDirection, up)) < 0.9999f) transform().SetRotation(glm::quatLookAtLH(mDirection, up));
    }
  }
  // Tests the distance from before the move, so a projectile that reaches its goal in this frame
  // reports the hit in the next one.
  if (d < hitDistance) {
    mHit = true;
    // Moved out, not copied: the callback may destroy this component, and a projectile
    // that has hit never calls again (a new Setup brings its own callback).
    HitCallback callback = std::move(mCallback);
    if (callback) callback(&gameObject(), mPosition);
  }
}

void Projectile::Update() { Step(Time::deltaTime()); }
