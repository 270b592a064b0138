#pragma once
// DiagnoseHelper: load-timing diagnostics. GlobalWatcher is the one process-wide
// stopwatch, for a measure that spans several objects: the battle stage resets and
// starts it when its loading begins, the battle music stops and logs it when the loop
// first plays. Callers reset, start, stop and read it themselves. Main thread only.

#include "platform/Stopwatch.h"

class DiagnoseHelper {
 public:
  static Stopwatch& GlobalWatcher() { return mGlobalWatcher; }

 private:
  static inline Stopwatch mGlobalWatcher;
};
