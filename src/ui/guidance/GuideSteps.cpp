/*
 * Both searches scan ascending values, so the first match is the nearest.
 */
#include "ui/guidance/GuideSteps.h"

// After 2 comes 5; 201 stays 201.
int32_t NextGuideStep(int32_t step) {
  for (GuideSteps value : EnumTraits<GuideSteps>::values)
    if (static_cast<int32_t>(value) > step) return static_cast<int32_t>(value);
  return static_cast<int32_t>(EnumTraits<GuideSteps>::values.back());
}

// From 3 this gives 5; from 202, 0.
int32_t FirstGuideStepFrom(int32_t step) {
  for (GuideSteps value : EnumTraits<GuideSteps>::values)
    if (static_cast<int32_t>(value) >= step) return static_cast<int32_t>(value);
  return 0;
}
