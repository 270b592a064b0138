// BattlePawn: what the party tag reads of the hero's ultra, and the player's manual
// request for it.

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/TaskUltra.h"
#include "model/GearView.h"
#include "tables/AbilityTable.h"

// A row requirement of 1000 with mUltraRequireDown at 200 gives 800. Without an ultra ability or
// its row the result is 0.
float BattlePawn::ultraChargeRequirement() const {
  const AbilityTable::Data* row = mUltraAbility ? mUltraAbility->data() : nullptr;
  return row ? row->mSuperChargeRequirement - attributes().mUltraRequireDown : 0.0f;
}

const GearTable::Data* BattlePawn::ultraGearRow() const {
  const Wrapper::Gear* gear = mUltraAbility ? mUltraAbility->gear() : nullptr;
  return gear ? gear->data().get() : nullptr;
}

bool BattlePawn::ultraTaskReady() const {
  AIController* ai = aiController();
  BehaviorTree::TaskUltra* task = ai ? ai->ultraTask() : nullptr;
  return task && task->PreconditionMet();
}

// The flag goes up before the abort, so whatever Abort sets off already finds the request. With no
// controller the flag is still set and nothing is interrupted.
void BattlePawn::RequestManualUltra() {
  ultraManuallyTriggered = true;
  if (AIController* ai = aiController()) ai->Abort();
}
