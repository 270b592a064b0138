/*
 * Polls a condition each frame and stops at success or the time limit.
 */
#include "core/BoundedWait.h"

#include "platform/Time.h"

namespace {

double Now(BoundedWait::Clock clock) {
  return clock == BoundedWait::Clock::Game ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
}

}  // namespace

Routine BoundedWait::Until(std::function<bool()> done, Clock clock, bool* gaveUp, float limit) {
  // Written again at the limit, so the target must outlive the wait.
  if (gaveUp) *gaveUp = false;
  const double since = Now(clock);
  while (!done()) {
    if (Now(clock) - since >= limit) {
      if (gaveUp) *gaveUp = true;
      co_return;
    }
    co_await NextFrame();
  }
}
