#pragma once
// A colour gradient: colour keys and alpha keys on 0..1, each blended linearly between
// its neighbours and held flat before the first and after the last key. Without keys a
// channel set reads white (colour) or opaque (alpha). Keys need not be given in order.
// Users: ui/framework (particle colours, text gradients).

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class Gradient {
 public:
  struct ColorKey {
    glm::vec3 color{1.0f};
    float time = 0.0f;
  };
  struct AlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
  };

  Gradient() = default;
  Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
  // From one colour at 0 to another at 1 (alpha included).
  static Gradient Between(const glm::vec4& from, const glm::vec4& to);

  const std::vector<ColorKey>& colorKeys() const { return mColors; }
  const std::vector<AlphaKey>& alphaKeys() const { return mAlphas; }
  void SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);

  // The colour at a time (clamped to 0..1; NaN reads as 0).
  glm::vec4 Evaluate(float time) const;

 private:
  std::vector<ColorKey> mColors;  // sorted by time
  std::vector<AlphaKey> mAlphas;  // sorted by time
};
