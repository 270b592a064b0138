/*
 * Runs a poll function either on its own thread or as an end-of-step observer, chosen once at
 * construction. Both loops watch a shared stop flag, which Stop sets before it joins the thread or
 * removes the observer.
 */
#include "platform/RenderWorker.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "platform/Time.h"

RenderWorker::RenderWorker(std::string name, std::function<void()> poll) : mMode(mode()) {
  AssertMainThread("RenderWorker");
  if (mMode == Mode::Threaded) {
    // The loop captures shared copies of the flag and signal rather than this, so it never reads
    // the worker's members.
    mThread =
        std::make_unique<Thread>(std::move(name), [stopping = mStopping, signal = mSignal, poll = std::move(poll)] {
          while (!stopping->load(std::memory_order_acquire)) {
            poll();
            std::unique_lock lock(signal->mutex);
            // The predicate ignores spurious wakes and skips the wait when Stop came during the
            // poll.
            signal->wake.wait_for(lock, kPollInterval, [&] { return stopping->load(std::memory_order_acquire); });
          }
        });
    return;
  }
  if (Engine::HasCurrent())
    mObserver = Engine::Current().AddEndOfStepObserver([stopping = mStopping, poll = std::move(poll)] {
      if (!stopping->load(std::memory_order_acquire)) poll();
    });
}

RenderWorker::~RenderWorker() { Stop(); }

void RenderWorker::Stop() {
  if (mStopped) return;
  mStopped = true;
  {
    // Under the mutex, so the thread cannot miss the wake between its check and its wait.
    std::lock_guard lock(mSignal->mutex);
    mStopping->store(true, std::memory_order_release);
  }
  mSignal->wake.notify_all();
  if (mThread) {
    mThread->Join();
    mThread.reset();
  }
  // The id stays -1 in Threaded mode or when no engine existed at construction, so there is
  // nothing to remove.
  if (mObserver >= 0 && Engine::HasCurrent()) Engine::Current().RemoveEndOfStepObserver(mObserver);
  mObserver = -1;
}

double RenderWorker::Now() const {
  if (mMode == Mode::Inline) return Time::unscaledTimeAsDouble();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
}
