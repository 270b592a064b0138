#include "platform/Routine.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Ref.h"
#include "platform/Time.h"

// One started routine: its root frame, its owner and what it waits for. Records are
// shared so that a phase, a Start or a Step resuming a routine keeps the record alive
// while the body runs, whatever the body stops or destroys.
struct RoutineTask {
  using Kind = RoutineWait::Kind;

  Routine root;
  Ref<Component> owner;  // empty for caller-stepped routines
  bool stepped = false;
  std::coroutine_handle<> leaf;  // the frame that suspended last; resumed next

  // The current wait. A record that is neither waiting nor done has not run yet.
  bool waiting = false;
  Kind kind = Kind::NextFrame;
  uint64_t order = 0;    // registration order, the resumption order within a phase
  int64_t frame = 0;     // frame in which the wait began
  double seconds = 0.0;  // time waits: length, and the clock when the wait began
  double startClock = 0.0;
  std::function<bool()> predicate;

  bool running = false;        // its body (or its predicate) is on the stack
  bool stopRequested = false;  // stopped while running: ends at the next suspension
  bool done = false;           // frame destroyed

  // Takes the root frame; it runs under this record, first resumption included.
  void Bind(Routine routine) {
    root = std::move(routine);
    root.mHandle.promise().mTask = this;
    leaf = root.mHandle;
  }
  bool BodyReturned() const { return root.mHandle.done(); }
  std::exception_ptr BodyError() const { return root.mHandle.promise().mError; }

  // Time waits compare the clock's advance since the wait began: scaled or unscaled
  // time, accumulated in double, so a fixed step sums exactly.
  bool TimeReached() const {
    double clock = kind == Kind::Seconds ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
    return clock - startClock >= seconds;
  }
};

namespace {

struct SchedulerState {
  std::vector<std::shared_ptr<RoutineTask>> tasks;  // in start order
  uint64_t nextWaitOrder = 0;
};

SchedulerState& Scheduler() {
  static SchedulerState state;
  return state;
}

void ReportException(const RoutineTask& task, std::exception_ptr error) {
  std::string where = "stepped routine";
  if (!task.stepped) {
    Component* owner = task.owner.Get();
    where = "routine on \"" + (owner ? owner->gameObject().Path() : std::string("(destroyed)")) + "\"";
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error("Exception in {0}: {1}", where, e.what());
  } catch (...) {
    Log::Error("Unknown exception in {0}", where);
  }
}

// Destroys the frame. Destructors in the body may start or stop routines; the record
// already reads as done, so stopping it again does nothing.
void Finish(RoutineTask& task) {
  if (task.done) return;
  task.done = true;
  task.waiting = false;
  task.leaf = {};
  std::function<bool()> predicate = std::exchange(task.predicate, nullptr);
  Routine frame = std::move(task.root);
}

void StopTask(RoutineTask& task) {
  if (task.done) return;
  if (task.running) task.stopRequested = true;
  else Finish(task);
}

// Resumes the routine once: it runs until its next suspension or its end.
void Resume(RoutineTask& task) {
  task.waiting = false;
  task.predicate = nullptr;
  task.running = true;
  task.leaf.resume();
  task.running = false;
  if (task.BodyReturned()) {
    if (std::exception_ptr error = task.BodyError()) ReportException(task, error);
    Finish(task);
  } else if (task.stopRequested) {
    Finish(task);
  }
}

// A WaitUntil predicate may stop its own routine or throw, so it runs like the body.
bool TestPredicate(RoutineTask& task) {
  if (!task.predicate) return true;
  bool result = false;
  task.running = true;
  try {
    result = task.predicate();
  } catch (...) {
    task.running = false;
    ReportException(task, std::current_exception());
    Finish(task);
    return false;
  }
  task.running = false;
  if (task.stopRequested) {
    Finish(task);
    return false;
  }
  return result;
}

bool OwnerCanRun(const RoutineTask& task) {
  Component* owner = task.owner.Get();
  return owner && owner->gameObject().activeInHierarchy();
}

// The routines waiting in the given phase, in wait-registration order. Copies of the
// records, so that what the resumed bodies do to the list cannot invalidate them.
std::vector<std::shared_ptr<RoutineTask>> DueIn(bool endOfFrame) {
  std::vector<std::shared_ptr<RoutineTask>> due;
  int64_t now = Time::frameCount();
  for (auto& task : Scheduler().tasks) {
    if (task->done || task->running || !task->waiting) continue;
    bool isEndOfFrame = task->kind == RoutineTask::Kind::EndOfFrame;
    if (endOfFrame ? isEndOfFrame : (!isEndOfFrame && task->frame < now)) due.push_back(task);
  }
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
  return due;
}

void Compact() {
  std::erase_if(Scheduler().tasks, [](const std::shared_ptr<RoutineTask>& task) { return task->done; });
}

}  // namespace

// ---- Routine ------------------------------------------------------------------------

Routine::Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (mHandle) mHandle.destroy();
    mHandle = std::exchange(other.mHandle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (mHandle) mHandle.destroy();
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter(mHandle); }

bool Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> outer) {
  // The inner body runs here, on this stack, to its first suspension. If it already
  // finished the outer one just continues; otherwise the inner one hands control back
  // from its final suspension.
  mInner.promise().mTask = outer.promise().mTask;
  mInner.resume();
  if (mInner.done()) return false;
  mInner.promise().mParent = outer;
  return true;
}

void Routine::Awaiter::await_resume() const {
  if (mInner && mInner.promise().mError) std::rethrow_exception(mInner.promise().mError);
}

// ---- Waits --------------------------------------------------------------------------

RoutineWait NextFrame() { return RoutineWait(RoutineWait::Kind::NextFrame); }

RoutineWait WaitSeconds(float seconds) {
  if (!(seconds > 0.0f)) return NextFrame();
  return RoutineWait(RoutineWait::Kind::Seconds, seconds);
}

RoutineWait WaitSecondsRealtime(float seconds) {
  if (!(seconds > 0.0f)) return NextFrame();
  return RoutineWait(RoutineWait::Kind::SecondsRealtime, seconds);
}

RoutineWait WaitUntil(std::function<bool()> predicate) {
  return RoutineWait(RoutineWait::Kind::Until, 0.0f, std::move(predicate));
}

RoutineWait WaitEndOfFrame() { return RoutineWait(RoutineWait::Kind::EndOfFrame); }

void RoutineWait::await_suspend(std::coroutine_handle<Routine::promise_type> routine) {
  RoutineTask& task = *routine.promise().mTask;
  task.leaf = routine;
  task.waiting = true;
  task.kind = mKind;
  task.order = Scheduler().nextWaitOrder++;
  task.frame = Time::frameCount();
  task.seconds = mSeconds;
  task.startClock = mKind == Kind::SecondsRealtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
  task.predicate = std::move(mPredicate);
}

void* Routine::promise_type::operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  SharedBlockRecycler().Give(frame, size);
}

// ---- Handles and the scheduler ------------------------------------------------------

bool RoutineHandle::IsRunning() const {
  std::shared_ptr<RoutineTask> task = mTask.lock();
  return task && !task->done && !task->stopRequested;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  AssertMainThread("RoutineScheduler::Start");
  if (!routine) return {};
  if (!owner.IsAlive()) {
    Log::Warning("Routine not started: its owner is destroyed");
    return {};
  }
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warning("Routine not started: \"{0}\" is inactive", owner.gameObject().Path());
    return {};
  }
  // Routines start and end all through a battle: their records take recycled memory.
  auto task = std::allocate_shared<RoutineTask>(RecycledAllocator<RoutineTask>());
  task->owner = Ref<Component>(&owner);
  task->Bind(std::move(routine));
  Scheduler().tasks.push_back(task);
  Resume(*task);
  return RoutineHandle(task);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (std::shared_ptr<RoutineTask> task = handle.mTask.lock()) StopTask(*task);
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
  // By index: destructors in stopped bodies may start routines and grow the list.
  auto& tasks = Scheduler().tasks;
  for (size_t i = 0; i < tasks.size(); ++i) {
    const RoutineTask& seen = *tasks[i];
    if (seen.owner.Slot() != owner.InstanceSlot() || seen.owner.Generation() != owner.InstanceGeneration()) continue;
    // Held while it stops: its body's destructors may drop the list's entry.
    std::shared_ptr<RoutineTask> task = tasks[i];
    StopTask(*task);
  }
}

void RoutineScheduler::RunFrame() {
  // Routines whose owner died or went inactive without being stopped (started from a
  // destroy hook, say) end here rather than resume on a dead owner.
  auto& tasks = Scheduler().tasks;
  for (size_t i = 0; i < tasks.size(); ++i) {
    const RoutineTask& seen = *tasks[i];
    if (seen.done || seen.running || OwnerCanRun(seen)) continue;
    std::shared_ptr<RoutineTask> task = tasks[i];
    Finish(*task);
  }
  for (const std::shared_ptr<RoutineTask>& task : DueIn(false)) {
    if (task->done || !task->waiting) continue;  // stopped by a routine before it
    bool ready = true;
    if (task->kind == RoutineTask::Kind::Seconds || task->kind == RoutineTask::Kind::SecondsRealtime)
      ready = task->TimeReached();
    else if (task->kind == RoutineTask::Kind::Until) ready = TestPredicate(*task);
    if (ready && !task->done) Resume(*task);
  }
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  // Waits begun during this phase are not in the list: they resume next frame. An
  // owner may have died since the routine phase (destroyed in LateUpdate, say).
  for (const std::shared_ptr<RoutineTask>& task : DueIn(true)) {
    if (task->done || !task->waiting) continue;
    if (!OwnerCanRun(*task)) Finish(*task);
    else Resume(*task);
  }
  Compact();
}

void RoutineScheduler::Clear() {
  auto& state = Scheduler();
  while (!state.tasks.empty()) {
    std::vector<std::shared_ptr<RoutineTask>> tasks = std::move(state.tasks);
    state.tasks.clear();
    for (auto& task : tasks) StopTask(*task);
  }
}

// ---- Caller-stepped routines --------------------------------------------------------

SteppedRoutine::SteppedRoutine(Routine routine) {
  if (!routine) return;
  mTask = std::make_shared<RoutineTask>();
  mTask->stepped = true;
  mTask->Bind(std::move(routine));
}

SteppedRoutine& SteppedRoutine::operator=(SteppedRoutine&& other) noexcept {
  if (this != &other) {
    std::shared_ptr<RoutineTask> old = std::exchange(mTask, std::move(other.mTask));
    if (old) StopTask(*old);
  }
  return *this;
}

SteppedRoutine::~SteppedRoutine() {
  if (mTask) StopTask(*mTask);
}

bool SteppedRoutine::Step() {
  // A local copy: the body may destroy this holder, and the record must outlive it.
  std::shared_ptr<RoutineTask> task = mTask;
  if (!task || task->done) return false;
  if (task->running) return true;  // stepped from inside its own body
  bool ready = true;
  if (task->waiting) {
    if (task->kind == RoutineTask::Kind::Seconds || task->kind == RoutineTask::Kind::SecondsRealtime)
      ready = task->TimeReached();
    else if (task->kind == RoutineTask::Kind::Until) ready = TestPredicate(*task);
  }
  if (ready && !task->done) Resume(*task);
  return !task->done;
}

bool SteppedRoutine::IsRunning() const { return mTask && !mTask->done && !mTask->stopRequested; }
