#pragma once
// Single-precision maths as the game code reads it. The transcendental functions are
// the double-precision library routines rounded to float: the result is the float
// nearest the true value (or its neighbour) and the same on every machine. Added for
// core's MathU and curves; grows as the folders above need more.

class Mathf {
 public:
  static constexpr float kPi = 3.14159265358979f;  // 3.14159274f
  static constexpr float kDeg2Rad = kPi / 180.0f;
  static constexpr float kRad2Deg = 57.29578f;

  static float Sin(float f);
  static float Cos(float f);
  // Sin and Cos of one angle in one library call, each equal to its own function's.
  static void SinCos(float f, float& sine, float& cosine);
  static float Acos(float f);  // NaN outside [-1, 1]
  static float Atan2(float y, float x);
  static float Exp(float f);
  static float Sqrt(float f);
  static float Pow(float f, float p);  // f raised to the power p

  // The engine's approximate float equality: a and b differ by less than a millionth of
  // the larger magnitude, or by less than eight times the smallest positive float, so
  // that only zero and the few denormals next to it equal zero. NaN equals nothing.
  static bool Approximately(float a, float b);
};
