#pragma once
// ProjectileWithPull: a projectile that leaves at its dispatch speed and slows down by
// pull x speed per second, never below its minimum speed.

#include "battle/abilities/Projectile.h"

class ProjectileWithPull : public Projectile {
 public:
  float dispatchSpeed = 30.0f;
  float minSpeed = 3.0f;
  float pull = 10.0f;

  // Before Setup, whose Reset starts the flight at the dispatch speed.
  void SetParameters(float dispatch, float minimum, float pullFactor) {
    dispatchSpeed = dispatch;
    minSpeed = minimum;
    pull = pullFactor;
  }
  float Tick(float deltaTime) override;
  void Reset() override { mSpeed = dispatchSpeed; }
};
