/*
 * Sums sine waves; with absolute set, each term loses its sign before the addition, so octaves
 * cannot cancel.
 */
#include "core/SinNoiseProfile.h"

#include <cmath>

#include "platform/Mathf.h"

float SinNoiseProfile::Evaluate(float time) const {
  float sum = 0.0f;
  for (const Octave& octave : octaves) {
    float term = octave.amplitude * Mathf::Sin(time * Mathf::kPi * 2.0f * octave.frequency);
    if (absolute) term = std::fabs(term);
    sum += term;
  }
  return sum;
}
