#pragma once
// ChallengeTowerFloors: the rules of the tower's floor list that need no screen: which
// floors the next batch builds, how each floor is set up, where the list starts, how
// far the climb has scrolled, and which factions may fight in a tower. The floor screen
// (UISystemChallengeTower) follows them; tests check them without a client.
//
// The list runs downward from three floors above the next one to floor 1. Floors are
// built in batches of kBatchSize, the first when the screen opens and each further one
// when the list is scrolled to its end, so a tower of many floors is never built at once.

#include <cstdint>
#include <vector>

namespace ChallengeTowerFloors {

// Floors a batch builds at most: one fewer than the screen's load count of 10.
constexpr int32_t kLoadNumOneTime = 10;
constexpr int32_t kBatchSize = kLoadNumOneTime - 1;
// Floors shown above the next one.
constexpr int32_t kFloorsAbove = 3;
// Height of one floor in the list, and the climb's speed in units per second of game time.
constexpr float kEntryHeight = 405.0f;
constexpr float kClimbSpeed = 400.0f;
// Game seconds between two batches, at least.
constexpr float kBatchInterval = 0.3f;

// The lowest floor built so far before the first batch, for the floor reached (highest
// cleared): the first batch then starts three floors above the next one.
constexpr int32_t FirstLoadedMinFloor(int32_t floorReached) { return floorReached + kFloorsAbove + 1; }

// The floors the next batch builds, top down, given the lowest floor built so far:
// from loadedMinFloor - 1 down, at most kBatchSize, never below floor 1. Empty once
// floor 1 is built (loadedMinFloor below 2).
std::vector<int32_t> NextBatch(int32_t loadedMinFloor);

// How one floor is set up, for the next floor (floor reached + 1) and the floor just
// cleared (0 = none).
struct FloorSetup {
  bool passed = false;              // below the next floor: "Passed" shown
  bool current = false;             // the next floor: the challenge button and the enemies
  bool justPassed = false;          // the floor just cleared: its fog hidden, its gate opens
  bool fromPassedTemplate = false;  // built from "TemplatePassed" rather than "Template"
};
FloorSetup SetupOf(int32_t floor, int32_t currentFloor, int32_t lastPassedFloor);

// Where the list content starts (its vertical offset): at floor 1 it is not moved; else
// one floor height, two when coming back from a victory (the climb scrolls one back).
float StartOffset(int32_t currentFloor, int32_t lastPassedFloor);

// The list offset that brings a floor wholly into a viewport of viewportHeight, moving the
// list as little as it must from offset: the floor's entry lies (topFloor - floor) entries
// below the list's top. The offset is kept when the floor is in view already.
float OffsetShowingFloor(int32_t floor, int32_t topFloor, float offset, float viewportHeight);

// One frame of the climb's scroll: the offset falls from start by kClimbSpeed per second
// of the elapsed game time, no further than kEntryHeight below start nor below 0. done
// when it has moved that far or the offset is no longer above 0.
struct ClimbStep {
  float offset = 0.0f;
  bool done = false;
};
ClimbStep ClimbScroll(float start, float elapsed);

// The factions allowed in a tower's team: none for the main tower (no restriction), the
// tower's colour for the red, green and blue towers, purple then yellow for twilight.
std::vector<int16_t> AllowedFactions(int16_t towerKind);

}  // namespace ChallengeTowerFloors
