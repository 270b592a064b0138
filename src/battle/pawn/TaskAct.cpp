/*
 * Runs one ability through repeated ticks: a tick entered from Finished queues the act and tries
 * to start it at once, while later ticks in progress only poll for its end. mActQueued tells
 * waiting from acting. A normal end and an abort both deactivate the ability, restore the default
 * abort priority and call FinishAct.
 */
#include "battle/pawn/TaskAct.h"

#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace BehaviorTree {

TaskAct::TaskAct(AIController* controller, BattleAbility* ability) : Task(controller), mAbility(ability) {}

AIController* TaskAct::ai() const { return static_cast<AIController*>(mController); }

BattlePawn* TaskAct::GetTarget() { return ai()->targetOpponent(); }

float TaskAct::ActingTime() { return mAbility && mAbility->data() ? mAbility->data()->mAnimClipDuration : 0.0f; }

TaskState TaskAct::Tick(float /*deltaTime*/) {
  if (!mAbility) return TaskState::Finished;
  bool act = false;
  if (mCurrentState == TaskState::Finished) {
    if (!GetTarget() || !mAbility->CanActivate()) return TaskState::Finished;
    mActQueued = true;
    if (mController->inspected()) Log::Info("{0} Queued", TypeName(*this));
  } else if (!mActQueued) {
    // In progress with nothing queued means the ability is already active, so it must not be
    // activated again.
    act = true;
  }
  if (!act) {
    if (!mAbility->CanActivate()) {
      mActQueued = false;
      return TaskState::Finished;
    }
    const BattleModeBase* mode = BattleStatics::battleMode();
    const float now = mode ? mode->elapsedTime() : 0.0f;
    // With a next act time of 12.0, a tick at 11.5 stops here, still queued.
    if (now < ai()->earliestNextActTime()) return TaskState::Finished;
    mAbility->SetTarget(GetTarget());
    if (!mAbility->TryActivate()) return TaskState::Finished;
    // Booked only after activation succeeds, so a refused try takes no time on the schedule.
    ai()->BookEnoughTime(ActingTime());
    mActQueued = false;
  }
  // Also checked in the activating tick, so an act that ends at once never reports InProgress.
  if (mAbility->actEnded()) {
    mAbility->Deactivate(false);
    mAbortPriority = defaultAbortPriority;
    ai()->FinishAct();
    return TaskState::Finished;
  }
  mAbortPriority = actingAbortPriority;
  return TaskState::InProgress;
}

void TaskAct::OnAbort() {
  if (mController->inspected()) Log::Info("deactivated from aborting");
  if (mAbility) mAbility->Deactivate(true);
  mAbortPriority = defaultAbortPriority;
  ai()->FinishAct();
}

}  // namespace BehaviorTree
