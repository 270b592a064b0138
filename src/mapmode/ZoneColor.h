#pragma once
// The colour matrix a zone tints its terrain and props with: a turn of hue by an angle
// about the grey axis (luma weights 0.299, 0.587, 0.114) and a saturation scale. The
// block and prop shaders take it as "_ColorShift" and colour with matrix * (r, g, b, a):
// row i (as the matrix is written on paper) makes output channel i from the input
// channels; alpha passes unchanged.

#include <glm/mat4x4.hpp>

namespace ZoneColor {

// hueShift in degrees; saturation 1 keeps it, 0 gives grey. (0, 1) is the identity.
glm::mat4 CalculateColorMatrix(float hueShift, float saturation);

}  // namespace ZoneColor
