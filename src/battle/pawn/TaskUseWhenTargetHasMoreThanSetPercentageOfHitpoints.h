#pragma once
// TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints: casts while the opponent's share of hit points is above data percent.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints : public TaskUltra {
 public:
  TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints(int32_t data, AIController* controller, BattleAbility* ability)
      : TaskUltra(data, controller, ability), mThreshold(static_cast<float>(data) / 100.0f) {}

  void EvaluateByTactic() override;

  float threshold() const { return mThreshold; }

 private:
  float mThreshold;
};

}  // namespace BehaviorTree
