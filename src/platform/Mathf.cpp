/*
 * Runs each function through the double-precision library and rounds the result once to float, and
 * adds a tolerance test for comparing floats.
 */
#include "platform/Mathf.h"

#include <cmath>
#include <limits>

float Mathf::Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Mathf::Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
void Mathf::SinCos(float f, float& sine, float& cosine) {
  double s = 0.0;
  double c = 0.0;
  ::sincos(static_cast<double>(f), &s, &c);  // the same reduction and kernels as sin and cos
  sine = static_cast<float>(s);
  cosine = static_cast<float>(c);
}
float Mathf::Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
float Mathf::Atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Mathf::Exp(float f) { return static_cast<float>(std::exp(static_cast<double>(f))); }
float Mathf::Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
float Mathf::Pow(float f, float p) {
  return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}

bool Mathf::Approximately(float a, float b) {
  const float larger = std::fmax(std::fabs(a), std::fabs(b));
  // The tolerance scales with magnitude: around 1000 it is about 0.001. The floor keeps it above
  // zero, since under the strict comparison below 0 and 0 would otherwise count as different.
  const float tolerance = std::fmax(1e-6f * larger, std::numeric_limits<float>::denorm_min() * 8.0f);
  // Two equal infinities subtract to NaN, so they compare false.
  return std::fabs(b - a) < tolerance;
}
