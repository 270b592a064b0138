#pragma once
// TaskAutoHeal: the act of the unit's auto heal on the teammate that most needs it,
// while the battle is in combat; booked for one attack interval.

#include "battle/pawn/TaskAct.h"

namespace BehaviorTree {

class TaskAutoHeal : public TaskAct {
 public:
  using TaskAct::TaskAct;

  float EvaluatePriority() override;
  BattlePawn* GetTarget() override;
  float ActingTime() override;
};

}  // namespace BehaviorTree
