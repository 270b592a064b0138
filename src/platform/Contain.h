#pragma once
// Exception containment at the boundaries the engine owns (lifecycle hooks, routines,
// queued calls, listeners): an exception stops here, is logged with what was running,
// and never crosses a frame step.

#include <exception>
#include <string>

#include "platform/Log.h"

// Runs fn; on an exception logs "Exception in <describe()>: <what>" and returns false.
// describe is only called on failure, so hot paths pay nothing for the context text.
template <class Fn, class Describe>
bool RunContained(Fn&& fn, Describe&& describe) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Error("Exception in {0}: {1}", std::string(describe()), e.what());
  } catch (...) {
    Log::Error("Unknown exception in {0}", std::string(describe()));
  }
  return false;
}

template <class Fn>
bool RunContained(const char* what, Fn&& fn) {
  return RunContained(std::forward<Fn>(fn), [what] { return what; });
}
