#pragma once
// A colour as four 8-bit channels, the form vertices and pixels carry. From a float
// colour each channel truncates (0.5 -> 127), clamped to 0..1 first.

#include <algorithm>
#include <cstdint>

#include <glm/vec4.hpp>

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  static constexpr uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }
  static constexpr Color32 From(const glm::vec4& c) {
    return Color32{Channel(c.x), Channel(c.y), Channel(c.z), Channel(c.w)};
  }
  glm::vec4 ToVec4() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  friend bool operator==(const Color32&, const Color32&) = default;
};
