/*
 * Waits by counting frame time down, so a zero or negative delay yields only OnExit.
 */
#include "core/CoroutineUtils.h"

#include "core/Coroutines.h"
#include "platform/Time.h"

Routine CoroutineUtils::Wait(float delay) {
  float remaining = delay;
  while (remaining > 0.0f) {
    remaining -= Time::unscaledDeltaTime();
    co_await Coroutines::Yield(OnUpdate);
  }
  co_await Coroutines::Yield(OnExit);
}
