#pragma once
// ServicePickAbility: asks the act tasks how much they want to act and publishes the
// winner's ability and target (and the target's transform and radius) on the
// blackboard; it clears them when nothing wants to act or the battle is not running.

#include <vector>

#include "battle/BattlePawnHandle.h"
#include "battle/ai/BlackboardKey.h"
#include "battle/ai/Service.h"

class AIController;

namespace BehaviorTree {

class Task;

class ServicePickAbility : public Service {
 public:
  // A candidate at or below this does not act.
  static constexpr float kMinPriority = 0.1f;
  // Above this a candidate (a running act) is taken at once.
  static constexpr float kTakeAtOnce = 999999.0f;

  ServicePickAbility(AIController* controller, float interval);

  // The published target died: pick again in this frame.
  bool NeedExtraReevaluation() override;
  void Evaluate() override;
  void AddAbilityTask(Task* task) { mAbilityTasks.push_back(task); }

  BlackboardKey bbKeyPawn = BlackboardKey::None;
  BlackboardKey bbKeyTransform = BlackboardKey::None;
  BlackboardKey bbKeyRadius = BlackboardKey::None;
  bool shouldFixRotationOnTarget = false;

  const std::vector<Task*>& abilityTasks() const { return mAbilityTasks; }
  BattlePawnView* previousPickedTarget() const { return mPreviousPickedTarget.Get(); }

 private:
  void Clear();

  std::vector<Task*> mAbilityTasks;  // owned by the tree
  BattlePawnHandle mPreviousPickedTarget;
};

}  // namespace BehaviorTree
