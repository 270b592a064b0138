#pragma once
// A wobble profile: a sum of sine octaves over time, driving procedural shake of
// positions and of the post-process pass. Authored data; the default is one octave of
// amplitude 1 and frequency 1.

#include <vector>

class SinNoiseProfile {
 public:
  struct Octave {
    float amplitude = 1.0f;
    float frequency = 1.0f;  // cycles per second
  };

  std::vector<Octave> octaves{Octave{}};
  bool absolute = false;  // each octave's term taken as its magnitude

  // Sum of amplitude * sin(2 pi frequency time) over the octaves; 0 without octaves.
  float Evaluate(float time) const;
};
