#pragma once
// TaskAutoAttack: the act of the unit's auto attack on its opponent, booked for one
// attack interval.

#include "battle/pawn/TaskAct.h"

namespace BehaviorTree {

class TaskAutoAttack : public TaskAct {
 public:
  // The divisor of the hero's base interval stays within these.
  static constexpr float kMinIntervalDivisor = 0.1f;
  static constexpr float kMaxIntervalDivisor = 5.0f;

  using TaskAct::TaskAct;

  // 1 with the opponent as target when there is one; else 0 (the target stays).
  float EvaluatePriority() override;
  float ActingTime() override;

  // The hero row's base attack interval over the unit's attack-speed modifier.
  static float AutoAttackInterval(const BattlePawn& pawn);
};

}  // namespace BehaviorTree
