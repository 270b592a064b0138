#pragma once
// A first-order low-pass filter (exponential smoothing with time constant tau), used
// to steady the accelerometer input. The first sample after construction or Reset
// passes through unchanged.

#include <cstdint>

class LowPassFilter {
 public:
  explicit LowPassFilter(float timeConstant);

  // Feeds a raw sample taken h seconds after the previous one; returns the filtered
  // value k * previous + (1 - k) * raw with k = exp(-h / tau). A tau of 0 or less
  // does not smooth.
  float NextStep(float h, float raw);
  void Reset();

 private:
  float filteredValue = 0.0f;
  float tau;
  int32_t iteration = 0;  // samples taken; saturates
};
