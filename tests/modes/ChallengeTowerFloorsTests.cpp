// The tower floor list's rules without a screen: the batches it builds as the player
// scrolls down, how a floor is set up after a victory, where the list starts and how far
// the climb has scrolled frame by frame.

#include <gtest/gtest.h>

#include <vector>

#include "modes/tower/ChallengeTowerFloors.h"

namespace challenge_tower_floors_tests {

namespace floors = ChallengeTowerFloors;

std::vector<int32_t> Range(int32_t top, int32_t bottom) {
  std::vector<int32_t> out;
  for (int32_t f = top; f >= bottom; --f) out.push_back(f);
  return out;
}

// With floor 20 cleared the list starts three above the next floor (21): 23 to 15, then
// 14 to 6, then 5 to 1, then nothing; a new player's list is floors 3 to 1 at once.
TEST(ChallengeTowerFloorsTest, BatchesOfNineRunDownToFloorOne) {
  int32_t loadedMin = floors::FirstLoadedMinFloor(20);
  std::vector<std::vector<int32_t>> batches;
  for (std::vector<int32_t> batch = floors::NextBatch(loadedMin); !batch.empty();
       batch = floors::NextBatch(loadedMin)) {
    batches.push_back(batch);
    loadedMin = batch.back();
  }
  EXPECT_EQ(batches, (std::vector<std::vector<int32_t>>{Range(23, 15), Range(14, 6), Range(5, 1)}));

  EXPECT_EQ(floors::NextBatch(floors::FirstLoadedMinFloor(0)), Range(3, 1));
  EXPECT_TRUE(floors::NextBatch(1).empty());
  EXPECT_TRUE(floors::NextBatch(0).empty()) << "a broken minimum builds nothing";
}

// Back from a victory on floor 7 (floor 7 now cleared, 8 next): floor 7 still comes from
// "Template" so that its gate can open, yet shows "Passed"; the floors below come from
// "TemplatePassed"; the list starts two floors down, one without a victory, none at floor 1.
TEST(ChallengeTowerFloorsTest, TheFloorJustClearedKeepsItsGateAndTheListStartsLower) {
  struct Case {
    int32_t floor, current, lastPassed;
    bool passed, currentFloor, justPassed, fromPassedTemplate;
  };
  const Case cases[] = {
      {7, 8, 7, true, false, true, false},   {6, 8, 7, true, false, false, true}, {8, 8, 7, false, true, false, false},
      {9, 8, 7, false, false, false, false}, {7, 8, 0, true, false, false, true}, {1, 1, 0, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "floor " << c.floor << " next " << c.current << " passed " << c.lastPassed);
    const floors::FloorSetup setup = floors::SetupOf(c.floor, c.current, c.lastPassed);
    EXPECT_EQ(setup.passed, c.passed);
    EXPECT_EQ(setup.current, c.currentFloor);
    EXPECT_EQ(setup.justPassed, c.justPassed);
    EXPECT_EQ(setup.fromPassedTemplate, c.fromPassedTemplate);
  }
  EXPECT_EQ(floors::StartOffset(8, 7), 810.0f);
  EXPECT_EQ(floors::StartOffset(21, 0), 405.0f);
  EXPECT_EQ(floors::StartOffset(1, 0), 0.0f) << "a new player's list is not moved";
}

// The climb scrolls from 810 by 400 units a second and stops at exactly one floor up
// (405), however the frames fall; a list near its top stops once the offset reaches 0.
TEST(ChallengeTowerFloorsTest, TheClimbScrollsOneFloorUpAtFourHundredUnitsASecond) {
  struct Case {
    float start, elapsed, offset;
    bool done;
  };
  const Case cases[] = {
      {810.0f, 0.0f, 810.0f, false}, {810.0f, 0.5f, 610.0f, false}, {810.0f, 1.0f, 410.0f, false},
      {810.0f, 1.02f, 405.0f, true}, {810.0f, 30.0f, 405.0f, true}, {200.0f, 0.25f, 100.0f, false},
      {200.0f, 0.5f, 0.0f, true},    {200.0f, 0.9f, 0.0f, true},    {810.0f, -1.0f, 810.0f, false},
  };
  for (const Case& c : cases) {
    const floors::ClimbStep step = floors::ClimbScroll(c.start, c.elapsed);
    EXPECT_FLOAT_EQ(step.offset, c.offset) << c.start << " after " << c.elapsed;
    EXPECT_EQ(step.done, c.done) << c.start << " after " << c.elapsed;
  }
}

}  // namespace challenge_tower_floors_tests
