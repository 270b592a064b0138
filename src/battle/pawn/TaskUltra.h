#pragma once
// TaskUltra: the act of casting the unit's ultra when its ultra policy's condition
// holds (priority 2, above the auto attack's 1). In battles with manual ultras a team-1
// hero's task waits for the player's trigger instead. Subclasses, one per policy, give
// the condition (EvaluateByTactic) and the target.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/pawn/TaskAct.h"
#include "model/BattleUltraPolicy.h"

namespace BehaviorTree {

class TaskUltra : public TaskAct {
 public:
  static constexpr float kPriority = 2.0f;

  TaskUltra(int32_t data, AIController* controller, BattleAbility* ability);

  // The task of a policy, or none for Nothing, Count and values outside the policies.
  static std::unique_ptr<TaskUltra> Make(BattleUltraPolicy policy, int32_t data, AIController& controller,
                                         BattleAbility& ability);

  float EvaluatePriority() override;
  BattlePawn* GetTarget() override;

  // The ultra can be cast and the controller has an opponent.
  virtual bool PreconditionMet();
  // Priority 2 on the controller's opponent.
  virtual void SetTargetWithPriority();
  // Calls SetTargetWithPriority when the policy's condition holds. Base: nothing.
  virtual void EvaluateByTactic() {}

  int32_t policyData() const { return mPolicyData; }
  // The policy data as a share of one: the hit-point policies give a percentage.
  float policyShare() const { return static_cast<float>(mPolicyData) / 100.0f; }

 protected:
  BattlePawn* Opponent() const;
  BattlePawn* Self() const;
  bool CanCast() const;
  void Fire(BattlePawn* target);
  // How many units of the list carry a removable positive (or negative) effect, and the
  // first of them (the list's first unit when none does; none for an empty list).
  static int32_t CountCarrying(const std::vector<BattlePawn*>& units, bool positive);
  static BattlePawn* FirstCarrying(const std::vector<BattlePawn*>& units, bool positive);

  int32_t mPolicyData;
};

}  // namespace BehaviorTree
