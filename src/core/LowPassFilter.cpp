/*
 * Smooths samples with a weight that follows the time between them.
 */
#include "core/LowPassFilter.h"

#include <limits>

#include "platform/Mathf.h"

LowPassFilter::LowPassFilter(float timeConstant) : tau(timeConstant) {}

float LowPassFilter::NextStep(float h, float raw) {
  if (iteration == 0) {
    filteredValue = raw;
  } else {
    // tau 0 would divide by zero (and 0 / 0 poisons the filter with NaN).
    const float k = tau > 0.0f ? Mathf::Exp(-h / tau) : 0.0f;
    filteredValue = k * filteredValue + (1.0f - k) * raw;
  }
  // Stopping at the maximum avoids overflow and keeps the count from returning to 0, which would
  // restart the filter.
  if (iteration < std::numeric_limits<int32_t>::max()) ++iteration;
  return filteredValue;
}

void LowPassFilter::Reset() {
  iteration = 0;
  filteredValue = 0.0f;
}
