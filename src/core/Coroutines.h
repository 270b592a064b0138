#pragma once
// A queue of routines run one after another on an object: the routine in front is
// advanced by one step per frame (in Update) and the next one starts only when it has
// ended. A step is one resumption of the routine, up to its next suspension.
//
// Inside a queued routine:
//   co_await Coroutines::Yield(CoroutineUtils::OnUpdate);  // ends the step with a value
//   co_await NextFrame();                                  // ends the step
//   co_await Coroutines::Yield(Inner());  // hands Inner to the queue: Inner takes its
//                                         // first step on the next tick and runs to its
//                                         // end; this routine takes its next step on the
//                                         // tick after Inner's last
// Time and predicate waits hold the queue without taking steps until they end, and a
// plain co_await of a routine runs it inline, as in any routine. Outside a queue, Yield
// of a value waits for the next frame and Yield of a routine runs it inline.
//
// Queued routines live with the component: Dump, Clear and destroying it end them.
// Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "core/CoroutineUtils.h"
#include "platform/Component.h"
#include "platform/Routine.h"

class GameObject;

class Coroutines : public Component {
 public:
  class Yielded;
  static Yielded Yield(Routine routine);
  static Yielded Yield(CoroutineUtils::Step step);

  // Queues the routine on the object's queue, adding the component when missing.
  static void Begin(GameObject* object, Routine routine);
  // Dumps the object's queue when it has one.
  static void Clear(GameObject* object);

  // Queues the routine; with the queue idle it starts and takes its first step at once.
  // Empty routines are ignored.
  void PushCoroutine(Routine routine);
  // Advances the top routine one step (nothing while paused). A routine that ends is
  // dropped; when it was the last of the stack, the next queued one is started, to take
  // its first step on the next tick.
  void Tick();
  bool Busy() const { return !mExecuting.empty() || !mQueue.empty(); }
  // Ends every running and waiting routine.
  void Dump();

  bool paused() const { return mPaused; }
  void SetPaused(bool paused) { mPaused = paused; }
  // The value yielded by the last step taken, or 0 when that step yielded none.
  int32_t lastStep() const { return mLastStep; }

  // What Yield returns; co_await it.
  class Yielded {
   public:
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<Routine::promise_type> routine);
    void await_resume() const;

   private:
    friend class Coroutines;
    Routine mRoutine;
    int32_t mStep = 0;
    std::optional<Routine::Awaiter> mInline;
  };

 protected:
  void Update() override { Tick(); }
  void OnDestroy() override { Dump(); }

 private:
  struct Entry;

  static std::unique_ptr<Entry> MakeEntry(Routine body);
  void Next();
  // True while this queue is stepping the routine that runs under the task.
  bool Stepping(const RoutineTask* task) const;

  std::vector<std::unique_ptr<Entry>> mExecuting;  // a stack: nested routines on top
  std::deque<Routine> mQueue;
  bool mPaused = false;

  Entry* mStepping = nullptr;  // the entry whose step is on the call stack
  Routine mHandedOver;         // handed over by that step
  int32_t mLastStep = 0;
  uint64_t mEpoch = 0;  // changes on Dump, so that a step that dumped is not undone

  static inline Coroutines* mSteppingQueue = nullptr;  // the queue whose step is running
};
