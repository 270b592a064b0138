#pragma once
// GrowthPlanBadge: the resource panel's way to the growth plan check of the recharge
// offers hub, which lives in the shop library above this one. The shop's installer fills
// the slot; left empty, the growth plans add nothing to the recharge button's bubble.

#include <cstdint>

#include "core/Hook.h"

struct GrowthPlanBadge {
  // Whether the plan (1 the level plan, 2 the chapter plan) needs the player: a reached
  // reward to claim, or a reminder of an unbought plan.
  static inline Hook<bool(int32_t plan)> growthPlanFinished{"GrowthPlanBadge::growthPlanFinished"};
};
