#pragma once
// TaskAct: a leaf that turns one ability of the unit into one act. It waits for the
// controller's acting schedule, gives the ability its target, activates it, books the
// acting time and holds the tree (abort priority 11) until the ability reports the act
// over. While it waits it answers Finished, so its sequence starts over.

#include "battle/ai/Task.h"

class AIController;
class BattleAbility;
class BattlePawn;

namespace BehaviorTree {

class TaskAct : public Task {
 public:
  TaskAct(AIController* controller, BattleAbility* ability);

  TaskState Tick(float deltaTime) override;
  void OnAbort() override;

  // The unit the act aims at. Base: the controller's opponent.
  virtual BattlePawn* GetTarget();
  // Seconds booked on the schedule for one act. Base: the ability row's clip duration.
  virtual float ActingTime();

  BattleAbility* ability() const { return mAbility; }
  bool actQueued() const { return mActQueued; }

 protected:
  AIController* ai() const;

  BattleAbility* mAbility;
  bool mActQueued = false;
};

}  // namespace BehaviorTree
