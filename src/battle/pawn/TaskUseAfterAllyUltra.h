#pragma once
// TaskUseAfterAllyUltra: follows the ultra of the teammate whose hero id is the data: it
// casts in the 6 s after that teammate's ultra completed. Without such a teammate, or
// once it is dead, it casts as soon as it can.

#include "battle/pawn/TaskUltra.h"
#include "platform/Ref.h"

namespace BehaviorTree {

class TaskUseAfterAllyUltra : public TaskUltra {
 public:
  static constexpr float timeThreshold = 6.0f;

  TaskUseAfterAllyUltra(int32_t data, AIController* controller, BattleAbility* ability);

  void EvaluateByTactic() override;

  BattlePawn* followTarget() const { return mFollowTarget.Get(); }

 private:
  Ref<BattlePawn> mFollowTarget;
};

}  // namespace BehaviorTree
