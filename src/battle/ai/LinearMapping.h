#pragma once
// LinearMapping: a clamped straight line through (mX0, mY0) and (mX1, mY1): mY0 left of
// mX0, mY1 right of mX1.

namespace BehaviorTree {

struct LinearMapping {
  float mX0 = 0.0f;
  float mY0 = 0.0f;
  float mX1 = 1.0f;
  float mY1 = 1.0f;

  constexpr float Evaluate(float x) const {
    if (x < mX0) return mY0;
    if (x > mX1) return mY1;
    return mX1 == mX0 ? mY1 : mY0 + (x - mX0) / (mX1 - mX0) * (mY1 - mY0);
  }
};

}  // namespace BehaviorTree
