#pragma once
// The Explore cache's records for the party and map screens' tests: those of
// ExploreObjectsFrames.h, and the heroes' Explore life (7010).

#include <cstdint>
#include <utility>
#include <vector>

#include "ExploreObjectsFrames.h"

namespace explore_frames {

// Each hero's stored Explore life, a whole percentage.
inline void DeliverHealth(const std::vector<std::pair<int32_t, int32_t>>& hp) {
  TestFrame frame(7010);
  frame.I32(static_cast<int32_t>(hp.size()));
  for (const auto& [id, percent] : hp) frame.I32(9).I32(id).I32(percent).I32(0);
  Deliver(&LocalExplore::HandlePawnStateUpdate, frame);
}

}  // namespace explore_frames
