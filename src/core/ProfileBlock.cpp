/*
 * Start times wait in a map by name between Begin and End, so blocks with different names may nest
 * or overlap.
 */
#include "core/ProfileBlock.h"

#include "platform/Clock.h"
#include "platform/Log.h"

void ProfileBlock::Begin(const std::string& name) { mInstances.try_emplace(name, Clock::UtcNowTicks()); }

double ProfileBlock::End(const std::string& name) {
  auto it = mInstances.find(name);
  if (it == mInstances.end()) return 0.0;
  const double elapsed = static_cast<double>(Clock::UtcNowTicks() - it->second) * tick2millisecond;
  mInstances.erase(it);
  Log::Info("{0}: {1}", name, elapsed);
  return elapsed;
}
