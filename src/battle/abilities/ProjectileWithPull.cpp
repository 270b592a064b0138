/*
 * Replaces the base flight's acceleration with a decay from the dispatch speed, using the distance
 * and direction that Step has just set.
 */
#include "battle/abilities/ProjectileWithPull.h"

#include <algorithm>

float ProjectileWithPull::Tick(float deltaTime) {
  // With speed 30, pull 10 and a frame of 0.02 s the speed drops to 24. The lower bound also
  // catches long frames, where pull x time above 1 would turn it negative.
  mSpeed = std::max(minSpeed, mSpeed - mSpeed * pull * deltaTime);
  const float step = std::min(mDistance, mSpeed * deltaTime);
  mPosition += mDirection * step;
  return step;
}
