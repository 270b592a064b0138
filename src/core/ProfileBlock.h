#pragma once
// ProfileBlock: named timing blocks written to the log. Begin opens a name at the wall
// clock's reading (the clock service, so tests fix it); End closes it and logs
// "name: milliseconds". The start is kept in clock ticks and only the difference is
// turned into milliseconds: today's tick count in milliseconds as a double would carry
// about 0.008 ms of rounding into every reading. Main thread only; the map is not locked.

#include <cstdint>
#include <map>
#include <string>

class ProfileBlock {
 public:
  // Clock ticks (100 ns) to milliseconds.
  static constexpr double tick2millisecond = 0.0001;

  // Opens the name now; a name already open keeps its first start.
  static void Begin(const std::string& name);
  // The milliseconds since the name's Begin, logged as "{0}: {1}"; the name closes. A
  // name that is not open gives 0 and logs nothing.
  static double End(const std::string& name);
  // Closes every name (tests).
  static void Clear() { mInstances.clear(); }

 private:
  static inline std::map<std::string, int64_t, std::less<>> mInstances;  // name -> start ticks
};
