#pragma once
// The log of a registration point's absent hooks: each absence is logged the first
// time only, with what is done instead, so a battle that keeps asking does not flood
// the log. Reset logs them again (tests). Main thread only.

#include <set>
#include <string>
#include <string_view>

#include "platform/Log.h"

class MissingHookLog {
 public:
  explicit MissingHookLog(std::string_view owner) : mOwner(owner) {}

  void Report(std::string_view hook, std::string_view instead) {
    if (mReported.emplace(hook).second) Log::Warning("{0}: no {1} installed, {2}.", mOwner, hook, instead);
  }
  void Reset() { mReported.clear(); }

 private:
  std::string mOwner;
  std::set<std::string, std::less<>> mReported;
};
