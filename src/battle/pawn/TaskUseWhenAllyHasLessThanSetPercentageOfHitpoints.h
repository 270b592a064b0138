#pragma once
// TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints: heals: casts on the heal target (the unit itself included) while its share of hit points is below data percent.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints : public TaskUltra {
 public:
  TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints(int32_t data, AIController* controller, BattleAbility* ability)
      : TaskUltra(data, controller, ability), mThreshold(static_cast<float>(data) / 100.0f) {}

  bool PreconditionMet() override;
  void SetTargetWithPriority() override;
  void EvaluateByTactic() override;

  float threshold() const { return mThreshold; }

 private:
  float mThreshold;
};

}  // namespace BehaviorTree
