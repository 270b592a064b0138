/*
 * Keeps one process-wide hook in an atomic pointer, which SetHook replaces and Report calls when
 * non-null.
 */
#include "platform/WorkerActivity.h"

#include <atomic>

namespace {
std::atomic<WorkerActivity::Hook> gHook{nullptr};
}  // namespace

void WorkerActivity::SetHook(Hook hook) { gHook.store(hook, std::memory_order_release); }

void WorkerActivity::Report(Event event) {
  if (const Hook hook = gHook.load(std::memory_order_acquire)) hook(event);
}
