#pragma once
// ServiceAdjustCombatLocation: while the unit acts, now and then re-sends the picked
// position to its navigation agent.

#include "battle/ai/BlackboardKey.h"
#include "battle/ai/Service.h"

class AIController;
class BattlePawn;

namespace BehaviorTree {

class ServiceAdjustCombatLocation : public Service {
 public:
  ServiceAdjustCombatLocation(AIController* controller, float interval, float deviation);

  void Evaluate() override;

  BlackboardKey bbKeyTargetPosition = BlackboardKey::None;
  BlackboardKey bbKeyTargetPawn = BlackboardKey::None;

 private:
  BattlePawn* mPawn;
};

}  // namespace BehaviorTree
