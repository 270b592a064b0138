#pragma once
// BoundedWait: a routine that waits for something, one frame at a time, but not for
// good. It ends as soon as done() holds, or once the limit has passed on its clock
// since the wait began, whichever comes first, and tells the caller which it was. What
// the caller does after giving up (a log line, a notice, a popup) stays the caller's.
// Main thread only.

#include <functional>

#include "platform/Routine.h"

class BoundedWait {
 public:
  // Seconds a wait for a server's answer lasts before it gives up.
  static constexpr float kServerReplyLimit = 15.0f;

  // Game time follows the time scale; unscaled time does not.
  enum class Clock { Game, Unscaled };

  // Checks done() at once and then once a frame; *gaveUp (when given) is false when
  // done() came to hold and true when the limit passed first. done() is checked before
  // the clock, so an answer in the frame the limit passes still counts.
  static Routine Until(std::function<bool()> done, Clock clock, bool* gaveUp, float limit = kServerReplyLimit);
};
