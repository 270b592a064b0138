/*
 * Builds the path's curve once from the joints under its object, then answers nearest-point
 * queries by turning a world position into a curve parameter, shifting it if asked, and sampling
 * point and derivative there.
 */
#include "battle/StageProgression.h"

#include "platform/GameObject.h"

void StageProgression::Init() {
  if (mInitialised) return;
  mInitialised = true;
  mBezier.SetWidth(mPathWidth);
  mBezier.Setup(&gameObject());
}

void StageProgression::Rebuild() {
  mInitialised = false;
  Init();
}

glm::vec3 StageProgression::SampleWithAbsoluteOffset(float& t, float offset) const {
  // The caller's t is overwritten, so repeated calls walk along the curve.
  t = mBezier.Offset(t, offset);
  return mBezier.Sample(t);
}

bool StageProgression::ClosestCurvePoint(const glm::vec3& position, glm::vec3& point, glm::vec3& direction) const {
  return ClosestCurvePoint(position, 0.0f, point, direction);
}

bool StageProgression::ClosestCurvePoint(const glm::vec3& position, float offset, glm::vec3& point,
                                         glm::vec3& direction) const {
  float t = At(position);
  if (t < 0.0f) {
    point = glm::vec3(0.0f);
    direction = glm::vec3(0.0f, 0.0f, 1.0f);
    return false;
  }
  if (offset != 0.0f) t = mBezier.Offset(t, offset);
  point = Sample(t);
  direction = SampleDirection(t);
  return true;
}
