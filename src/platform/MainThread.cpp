/*
 * Keeps the owning thread's id and a violation handler in two atomics. Claim and Release set the
 * id, and Check calls the handler when another thread asks.
 */
#include "platform/MainThread.h"

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/Log.h"

namespace {

std::atomic<std::thread::id> gMainThread{};

void LogAndAbort(const char* where) {
  Log::Error("{0} called off the main thread: platform objects belong to the main thread", where);
  std::abort();
}

std::atomic<MainThread::ViolationHandler> gHandler{&LogAndAbort};

}  // namespace

bool MainThread::IsCurrent() {
  const std::thread::id main = gMainThread.load(std::memory_order_relaxed);
  // A default-constructed id belongs to no running thread and means no owner, so every thread
  // passes.
  return main == std::thread::id() || main == std::this_thread::get_id();
}

MainThread::ViolationHandler MainThread::SetViolationHandler(ViolationHandler handler) {
  return gHandler.exchange(handler ? handler : &LogAndAbort);
}

void MainThread::Claim() { gMainThread.store(std::this_thread::get_id(), std::memory_order_relaxed); }

void MainThread::Release() { gMainThread.store(std::thread::id(), std::memory_order_relaxed); }

void MainThread::Check(const char* where) {
  // A replacement handler may return, and the caller then carries on.
  if (!IsCurrent()) gHandler.load()(where);
}
