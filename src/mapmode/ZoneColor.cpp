/*
 * Builds the matrix from one cosine and one sine scaled by the saturation, then copies it into
 * glm's column-first layout.
 */
#include "mapmode/ZoneColor.h"

#include <cmath>

namespace ZoneColor {

glm::mat4 CalculateColorMatrix(float hueShift, float saturation) {
  const float radians = hueShift * 0.017453292f;
  // At saturation 0 both u and w are 0 and each row becomes 0.299, 0.587, 0.114, which gives three
  // equal channels.
  const float u = saturation * std::cos(radians);
  const float w = saturation * std::sin(radians);
  // rows[out][in]
  const float rows[3][3] = {
      {0.299f + 0.701f * u + 0.168f * w, 0.587f - 0.587f * u + 0.33f * w, 0.114f - 0.114f * u - 0.497f * w},
      {0.299f - 0.299f * u - 0.328f * w, 0.587f + 0.413f * u + 0.035f * w, 0.114f - 0.114f * u + 0.292f * w},
      {0.299f - 0.299f * u + 1.25f * w, 0.587f - 0.587f * u - 1.05f * w, 0.114f + 0.886f * u - 0.203f * w},
  };
  glm::mat4 m(1.0f);
  // glm indexes column first: m[in][out].
  for (int out = 0; out < 3; ++out)
    for (int in = 0; in < 3; ++in) m[in][out] = rows[out][in];
  return m;
}

}  // namespace ZoneColor
