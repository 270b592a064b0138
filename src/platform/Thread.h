#pragma once
// A named thread that is always joined, never detached: the destructor waits for it.
// finished() tells without waiting whether its function has returned, so an owner on
// the main thread can join it only when the join cannot block the frame, and leave
// the final wait to its destructor. Stopping is the function's own business (a flag,
// a cancellable socket): signal first, then join in full.
// Users: net (the TCP peer's connection threads).

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class Thread {
 public:
  // Starts fn at once on a new thread named name (the system keeps 15 characters).
  Thread(std::string name, std::function<void()> fn);
  ~Thread();  // joins
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  bool finished() const { return mFinished->load(std::memory_order_acquire); }
  const std::string& name() const { return mName; }
  void Join();  // waits for the function to return; later calls do nothing

 private:
  std::string mName;
  std::shared_ptr<std::atomic<bool>> mFinished;
  std::thread mThread;
};
