#include "battle/ai/Service.h"

#include "core/MathU.h"

namespace BehaviorTree {

Service::Service(AIControllerView* controller, float interval, float randomDeviation)
    : mController(controller), mInterval(interval), mRandomDeviation(randomDeviation) {}

bool Service::CheckNeedReevaluation(float deltaTime, TaskState state) {
  mTimer += deltaTime;
  const bool due = mTimer > mNextInterval || (state == TaskState::Finished && mReevaluatedEveryLoop) ||
                   NeedExtraReevaluation();
  if (due) NextInterval();
  return due;
}

void Service::NextInterval() {
  mNextInterval = mInterval + MathU::RangeRandomSeq(-mRandomDeviation, mRandomDeviation);
  mTimer = 0.0f;
}

void Service::RaiseOnEvaluated() {
  for (const auto& callback : OnServiceEvaluated.mCallbacks) callback();
}

}  // namespace BehaviorTree
