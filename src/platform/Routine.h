#pragma once
// Routines: C++20 coroutines that a component runs across frames.
//
//   Routine Blink(Image* image) {
//     ScopedHighlight highlight(image);   // undone however the routine ends
//     for (int i = 0; i < 3; ++i) {
//       image->Toggle();
//       co_await WaitSeconds(0.5f);
//     }
//   }
//   RoutineHandle blink = StartRoutine(Blink(mImage));
//
// Starting a routine runs its body at once up to its first suspension. After that it
// resumes in the routine phase of the frame its wait ends (after Update), or, after
// WaitEndOfFrame, in the end-of-frame phase (after LateUpdate). Within a phase routines
// resume in the order they began their current wait. A routine ends when its body
// returns, when it is stopped, when its owner component is destroyed or when the
// owner's object leaves the active hierarchy; disabling the component alone does not
// stop it. Ending destroys the coroutine frame, so the body's locals are destroyed
// (RAII runs); a routine stopped while it runs ends at its next suspension. An
// exception escaping a body is logged with the owner's path and ends that routine only.
// Main thread only.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class Component;
class RoutineWait;
struct RoutineTask;  // the scheduler's record of one running routine (Routine.cpp)

// The return type of a routine body. Move-only; owns the coroutine frame until it is
// started or awaited. A default-constructed Routine is empty and starts as a no-op.
class Routine {
 public:
  struct promise_type;
  class Awaiter;

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(mHandle); }

  // co_await of a nested routine: the inner body runs at once up to its first
  // suspension, and the awaiting routine continues when the inner one finishes. An
  // exception escaping the inner body is rethrown at the co_await.
  Awaiter operator co_await() &&;

 private:
  friend struct RoutineTask;
  explicit Routine(std::coroutine_handle<promise_type> handle) : mHandle(handle) {}

  std::coroutine_handle<promise_type> mHandle;
};

// What a routine can wait for.
RoutineWait NextFrame();
// Scaled time: resumes in the first routine phase where the scaled time accumulated
// since the wait began reaches seconds; seconds <= 0 waits for the next frame. At time
// scale 0 it waits until time moves again.
RoutineWait WaitSeconds(float seconds);
// The same on unscaled time, unaffected by the time scale.
RoutineWait WaitSecondsRealtime(float seconds);
// Tests the predicate in each routine phase from the next frame on; resumes when true.
RoutineWait WaitUntil(std::function<bool()> predicate);
// Resumes in the end-of-frame phase of the current frame (of the next frame when
// awaited from inside the end-of-frame phase).
RoutineWait WaitEndOfFrame();

// A weak, copyable handle to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // False once the routine ended or was stopped, and for one that never started.
  bool IsRunning() const;

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : mTask(std::move(task)) {}
  std::weak_ptr<RoutineTask> mTask;
};

// Runs the routines owned by components. The engine calls RunFrame once per step after
// Update, RunEndOfFrame after LateUpdate and Clear at teardown; the tree calls
// StopAllOwnedBy when a component is destroyed or its object becomes inactive.
class RoutineScheduler {
 public:
  // Runs the body to its first suspension. On an object that is inactive (or a
  // destroyed owner) nothing runs: a warning is logged and the handle is not running.
  static RoutineHandle Start(Component& owner, Routine routine);
  static void Stop(const RoutineHandle& handle);
  static void StopAllOwnedBy(const Component& owner);
  static void RunFrame();
  static void RunEndOfFrame();
  // Destroys every routine frame.
  static void Clear();
};

// A routine stepped by its holder instead of the scheduler (sync routines stepped by
// their screen). Each Step resumes the body once unless its wait still holds:
// NextFrame and WaitEndOfFrame hold until the next Step, WaitUntil until its predicate
// is true at a Step, time waits until their clock has advanced by their length since
// the wait began (skipped frames count). The first Step runs the body to its first
// suspension. Destroying the holder, or assigning over it, destroys the frame (at its
// next suspension if the body is running); an exception is logged and ends it.
class SteppedRoutine {
 public:
  SteppedRoutine() = default;
  explicit SteppedRoutine(Routine routine);
  SteppedRoutine(SteppedRoutine&& other) noexcept = default;
  SteppedRoutine& operator=(SteppedRoutine&& other) noexcept;
  ~SteppedRoutine();

  // False once the body has finished (or for an empty holder).
  bool Step();
  bool IsRunning() const;

 private:
  std::shared_ptr<RoutineTask> mTask;
};

// ---- Coroutine plumbing -------------------------------------------------------------

struct Routine::promise_type {
  // Frames are made and freed all through a battle: they take recycled memory
  // (Routine.cpp).
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;

  Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
  // Nothing runs until the routine is started or awaited.
  std::suspend_always initial_suspend() noexcept { return {}; }
  // A nested routine hands control back to the routine awaiting it; a root one stays
  // suspended at its end until its record destroys the frame.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
      std::coroutine_handle<> parent = self.promise().mParent;
      return parent ? parent : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { mError = std::current_exception(); }

  RoutineTask* mTask = nullptr;     // the record this frame runs under
  std::coroutine_handle<> mParent;  // set while a routine awaits this one
  std::exception_ptr mError;        // escaped the body; reported or rethrown
};

class Routine::Awaiter {
 public:
  bool await_ready() const noexcept { return !mInner || mInner.done(); }
  bool await_suspend(std::coroutine_handle<promise_type> outer);
  void await_resume() const;

 private:
  friend class Routine;
  explicit Awaiter(std::coroutine_handle<promise_type> inner) : mInner(inner) {}
  std::coroutine_handle<promise_type> mInner;
};

class RoutineWait {
 public:
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> routine);
  void await_resume() const noexcept {}

 private:
  enum class Kind : uint8_t { NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame };
  friend struct RoutineTask;
  friend RoutineWait NextFrame();
  friend RoutineWait WaitSeconds(float seconds);
  friend RoutineWait WaitSecondsRealtime(float seconds);
  friend RoutineWait WaitUntil(std::function<bool()> predicate);
  friend RoutineWait WaitEndOfFrame();
  explicit RoutineWait(Kind kind, float seconds = 0.0f, std::function<bool()> predicate = {})
      : mKind(kind), mSeconds(seconds), mPredicate(std::move(predicate)) {}

  Kind mKind;
  float mSeconds;
  std::function<bool()> mPredicate;
};
