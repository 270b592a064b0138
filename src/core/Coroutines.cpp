/*
 * Runs routines on an object one at a time, keeping the one in progress as a stack so that it can
 * hand another routine to the queue. Tick resumes the top entry once; during that step Yielded
 * finds the queue through mSteppingQueue and leaves its result in mHandedOver or mLastStep. Tick
 * acts on a handed-over routine only after the step has returned, so a yield itself never changes
 * the stack.
 */
#include "core/Coroutines.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"

struct Coroutines::Entry {
  SteppedRoutine routine;
  // The record the routine's frames run under, known from its first step; Yield
  // compares it to tell this queue's routines from any other that runs meanwhile (one
  // started by a step, say).
  const RoutineTask* task = nullptr;
};

namespace {

// Reads the record of the awaiting routine without suspending it.
struct TaskProbe {
  const RoutineTask** out;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<Routine::promise_type> routine) noexcept {
    *out = routine.promise().mTask;
    return false;
  }
  void await_resume() const noexcept {}
};

// The probe runs before the body, because the body's first step may already yield and Stepping
// then needs the record.
Routine RunEntry(Routine body, const RoutineTask** task) {
  co_await TaskProbe{task};
  co_await std::move(body);
}

}  // namespace

// ---- Yield --------------------------------------------------------------------------

Coroutines::Yielded Coroutines::Yield(Routine routine) {
  Yielded yielded;
  yielded.mRoutine = std::move(routine);
  return yielded;
}

Coroutines::Yielded Coroutines::Yield(CoroutineUtils::Step step) {
  Yielded yielded;
  yielded.mStep = step;
  return yielded;
}

bool Coroutines::Yielded::await_suspend(std::coroutine_handle<Routine::promise_type> routine) {
  Coroutines* queue = mSteppingQueue;
  if (queue && queue->Stepping(routine.promise().mTask)) {
    if (mRoutine) queue->mHandedOver = std::move(mRoutine);
    else queue->mLastStep = mStep;
    NextFrame().await_suspend(routine);
    return true;
  }
  if (mRoutine) {
    // The awaiter is kept in this object, which lives in the awaiting frame, because it must
    // outlast the suspension.
    mInline.emplace(std::move(mRoutine).operator co_await());
    if (mInline->await_ready()) return false;
    return mInline->await_suspend(routine);
  }
  NextFrame().await_suspend(routine);
  return true;
}

void Coroutines::Yielded::await_resume() const {
  if (mInline) mInline->await_resume();
}

// ---- Queue ----------------------------------------------------------------------------

void Coroutines::Begin(GameObject* object, Routine routine) {
  if (!object || !object->IsAlive()) {
    Log::Warning("Coroutines: no object to run the routine on");
    return;
  }
  object->GetOrAddComponent<Coroutines>()->PushCoroutine(std::move(routine));
}

void Coroutines::Clear(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  if (Coroutines* queue = object->GetComponent<Coroutines>()) queue->Dump();
}

void Coroutines::PushCoroutine(Routine routine) {
  if (!routine) return;
  mQueue.push_back(std::move(routine));
  // While paused, the routine still moves to the stack, but Tick returns at once and its first
  // step waits.
  if (mExecuting.empty() && mQueue.size() == 1) {
    Next();
    Tick();
  }
}

void Coroutines::Next() {
  if (mQueue.empty()) return;
  Routine routine = std::move(mQueue.front());
  mQueue.pop_front();
  mExecuting.push_back(MakeEntry(std::move(routine)));
}

void Coroutines::Tick() {
  if (mPaused) return;
  if (mExecuting.empty()) {
    Next();
    return;
  }
  Entry* const top = mExecuting.back().get();
  const uint64_t epoch = mEpoch;
  const Ref<Coroutines> self(this);
  // Saved and restored because a step can push onto another idle queue, which then ticks inside
  // this one.
  Coroutines* const outerQueue = std::exchange(mSteppingQueue, this);
  Entry* const outerEntry = std::exchange(mStepping, top);
  mLastStep = 0;
  const bool running = top->routine.Step();
  // The static does not belong to this object, so it is restored before the liveness check;
  // mStepping must wait until after it.
  mSteppingQueue = outerQueue;
  if (!self) return;  // destroyed by its own routine; OnDestroy dumped it
  mStepping = outerEntry;
  // If a step dumps and then pushes, the stack holds a new entry, which the pop below would
  // wrongly drop.
  if (epoch != mEpoch) return;  // dumped meanwhile: what is queued now takes its own steps

  if (mHandedOver) {
    mExecuting.push_back(MakeEntry(std::move(mHandedOver)));
    mHandedOver = Routine();
    return;
  }
  if (!running) {
    mExecuting.pop_back();
    if (mExecuting.empty()) Next();
  }
}

void Coroutines::Dump() {
  ++mEpoch;
  mStepping = nullptr;
  mHandedOver = Routine();
  // Moved out first: ending a routine runs its destructors, which may queue again.
  std::vector<std::unique_ptr<Entry>> executing = std::move(mExecuting);
  std::deque<Routine> queue = std::move(mQueue);
  mExecuting.clear();
  mQueue.clear();
}

bool Coroutines::Stepping(const RoutineTask* task) const { return mStepping && task && mStepping->task == task; }

// Each entry has its own heap block, so the task address given to RunEntry stays valid when the
// vector grows.
std::unique_ptr<Coroutines::Entry> Coroutines::MakeEntry(Routine body) {
  auto entry = std::make_unique<Entry>();
  entry->routine = SteppedRoutine(RunEntry(std::move(body), &entry->task));
  return entry;
}
