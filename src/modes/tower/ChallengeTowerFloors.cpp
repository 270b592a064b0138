/*
 * These pure functions answer the tower screen's questions about its floor list from plain numbers
 * and keep no state between calls. Offsets grow downward from the list's top, where the highest
 * floor lies, so climbing lowers them.
 */
#include "modes/tower/ChallengeTowerFloors.h"

#include <algorithm>

#include "tables/Faction.h"

namespace ChallengeTowerFloors {

std::vector<int32_t> NextBatch(int32_t loadedMinFloor) {
  std::vector<int32_t> floors;
  // With floor 10 reached the first call gets 14 and gives 13 down to 5; the next gets 5 and gives
  // 4 to 1.
  for (int32_t floor = loadedMinFloor - 1; floor >= 1 && static_cast<int32_t>(floors.size()) < kBatchSize; --floor)
    floors.push_back(floor);
  return floors;
}

FloorSetup SetupOf(int32_t floor, int32_t currentFloor, int32_t lastPassedFloor) {
  FloorSetup setup;
  setup.passed = floor < currentFloor;
  setup.current = floor == currentFloor;
  setup.justPassed = lastPassedFloor > 0 && floor == lastPassedFloor;
  // The floor just cleared keeps its closed gate so that the climb can open it.
  setup.fromPassedTemplate = floor < currentFloor && !setup.justPassed;
  return setup;
}

float StartOffset(int32_t currentFloor, int32_t lastPassedFloor) {
  if (currentFloor <= 1) return 0.0f;
  // After a victory the list starts at 810 and the climb of 405 ends at 405, where it would have
  // started without one.
  return lastPassedFloor >= 1 ? 2.0f * kEntryHeight : kEntryHeight;
}

float OffsetShowingFloor(int32_t floor, int32_t topFloor, float offset, float viewportHeight) {
  const float top = static_cast<float>(topFloor - floor) * kEntryHeight;
  const float bottom = top + kEntryHeight;
  if (offset > top) return top;
  if (offset + viewportHeight < bottom) return bottom - viewportHeight;
  return offset;
}

ClimbStep ClimbScroll(float start, float elapsed) {
  // Elapsed time counts from 0 to 405 / 400 = 1.0125 seconds, so a long frame cannot overshoot.
  const float moved = std::clamp(elapsed, 0.0f, kEntryHeight / kClimbSpeed) * kClimbSpeed;
  ClimbStep step;
  step.offset = start - std::min(moved, kEntryHeight);
  // The last frame stops at the top of the list rather than past it.
  if (start > 0.0f) step.offset = std::max(step.offset, 0.0f);
  step.done = moved >= kEntryHeight || step.offset <= 0.0f;
  return step;
}

std::vector<int16_t> AllowedFactions(int16_t towerKind) {
  const auto faction = [](Faction f) { return static_cast<int16_t>(f); };
  switch (towerKind) {
    case 1:
      return {faction(Faction::Red)};
    case 2:
      return {faction(Faction::Green)};
    case 3:
      return {faction(Faction::Blue)};
    case 4:
      return {faction(Faction::Purple), faction(Faction::Yellow)};
    default:
      return {};
  }
}

}  // namespace ChallengeTowerFloors
