#include "battle/ai/Service.h"

#include "battle/ai/AIControllerView.h"
#include "core/MathU.h"

namespace BehaviorTree {

Service::Service(AIControllerView* controller, float interval, float randomDeviation)
    : mBoard(controller ? &controller->blackboard() : nullptr),
      mController(controller),
      mInterval(interval),
      mRandomDeviation(randomDeviation) {}

void Service::NextInterval() {
  mNextInterval = mInterval + MathU::RangeRandomSeq(-mRandomDeviation, mRandomDeviation);
  mTimer = 0.0f;
}

void Service::RaiseOnEvaluated() {
  // By index over the subscribers at the start: one that subscribes another from its
  // callback must not pull the list from under the loop.
  if (!OnServiceEvaluated.mCallbacks) return;
  const auto& callbacks = *OnServiceEvaluated.mCallbacks;
  const size_t count = callbacks.size();
  for (size_t i = 0; i < count; ++i) callbacks[i]();
}

}  // namespace BehaviorTree
