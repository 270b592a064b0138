#pragma once
// Helpers for routines run by a Coroutines queue: the step values a routine may yield,
// and a routine that waits.

#include <cstdint>

#include "platform/Routine.h"

class CoroutineUtils {
 public:
  enum Step : int32_t { OnUpdate = 1, OnEnter = 2, OnExit = 3 };

  // Waits delay seconds of unscaled time, one step per tick: while time remains, each
  // step subtracts the frame's unscaled delta and yields OnUpdate; then one step yields
  // OnExit and the routine ends. Each call makes a fresh wait.
  static Routine Wait(float delay);
};
