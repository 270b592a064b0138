#pragma once
// Reading the lists of 32-bit floats that configure template parts and calculation
// modifiers: a missing value reads as 0, and an integer is the value rounded to the
// nearest whole number with halves to the even neighbour (2.5 -> 2, 3.5 -> 4).

#include <cstddef>
#include <cstdint>
#include <span>

class TemplateArgs {
 public:
  static float Float(std::span<const float> args, std::size_t index) {
    return index < args.size() ? args[index] : 0.0f;
  }
  static int32_t Int(std::span<const float> args, std::size_t index) { return RoundToInt(Float(args, index)); }
  // Saturated at the ends of the 32-bit range; NaN gives 0.
  static int32_t RoundToInt(float value);
};
