#pragma once
// A background loop working for one render component (a hair simulation, a particle
// field): it calls the component's poll function again and again, 10 ms apart, until
// stopped. The poll decides for itself whether there is work (a new main-thread frame,
// enough time gone by) and trades data with the main thread by copies under its own
// locks; it never touches platform objects.
//
// Two modes, chosen for the whole process before workers start:
// - Threaded (interactive runs, benchmarks, the threading tests): one thread per worker.
//   Stop wakes it at once, waits for a poll under way to return and joins the thread,
//   so the component's data may be freed as soon as Stop returns.
// - Inline (the default: headless runs and tests): no thread; the poll runs once per
//   frame on the main thread at the end of the step (after LateUpdate), so pictures and
//   traces are the same on every machine and every load.
// Now() is the clock a poll paces itself by: the steady wall clock in Threaded mode,
// the engine's unscaled time Inline.
// Users: render (HairRenderer, VectorField).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class Thread;

class RenderWorker {
 public:
  enum class Mode { Inline, Threaded };
  static void SetMode(Mode mode) { sMode.store(mode, std::memory_order_relaxed); }
  static Mode mode() { return sMode.load(std::memory_order_relaxed); }

  static constexpr std::chrono::milliseconds kPollInterval{10};

  // Starts polling at once (Threaded) or from the end of the current step (Inline; an
  // engine must exist). Main thread.
  RenderWorker(std::string name, std::function<void()> poll);
  ~RenderWorker();  // Stop
  RenderWorker(const RenderWorker&) = delete;
  RenderWorker& operator=(const RenderWorker&) = delete;

  // Ends the loop: no poll starts after it returns, and one under way has returned.
  // Main thread; later calls do nothing.
  void Stop();
  // True once Stop has begun: a long poll (building a grid) checks it to end early.
  bool stopping() const { return mStopping->load(std::memory_order_acquire); }
  // Seconds on the worker's clock (see above). Any thread.
  double Now() const;
  Mode workerMode() const { return mMode; }

 private:
  struct Signal {
    std::mutex mutex;
    std::condition_variable wake;
  };

  Mode mMode;
  std::shared_ptr<std::atomic<bool>> mStopping = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<Signal> mSignal = std::make_shared<Signal>();
  std::unique_ptr<Thread> mThread;
  int mObserver = -1;
  bool mStopped = false;
  std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();

  static inline std::atomic<Mode> sMode{Mode::Inline};
};
