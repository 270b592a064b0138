#pragma once
// TaskAutoHealOutsideCombat: out of combat, heals the living ally with the lowest share
// of hit points, when that share is below 0.98. It sits in the advance loop, not under
// a priority selector.

#include "battle/pawn/TaskAct.h"

namespace BehaviorTree {

class TaskAutoHealOutsideCombat : public TaskAct {
 public:
  static constexpr float kHealBelow = 0.98f;

  using TaskAct::TaskAct;

  float EvaluatePriority() override { return mPriority = 0.0f; }
  BattlePawn* GetTarget() override;
};

}  // namespace BehaviorTree
