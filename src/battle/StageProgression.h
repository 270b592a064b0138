#pragma once
// StageProgression: the stage's path along which the fight moves forward, a Bezier
// curve built from its object's children: each child is a joint, each consecutive pair
// of joints one cubic segment whose inner control points are the first joint's second
// child and the second joint's first child (a StageProgressionJointWidthModifier on a
// joint gives its width ratios). The parameter t runs along the curve; every position
// is a world position. AI movement, the battle camera and the registry sample it.

#include <glm/vec3.hpp>

#include "core/BezierCurve.h"
#include "platform/Component.h"

class StageProgression : public Component {
 public:
  float mPathWidth = 10.0f;
  bool mOpenEnded = false;

  // Builds the curve once; also run when the object starts.
  void Init();
  // Builds the curve again from where the joints are now (a layout that moved them after
  // the path started).
  void Rebuild();
  bool initialised() const { return mInitialised; }

  // The curve parameter nearest to the position; negative when none.
  float At(const glm::vec3& position) const { return mBezier.At(position); }
  glm::vec3 Sample(float t) const { return mBezier.Sample(t); }
  float SampleWidth(float t) const { return mBezier.SampleWidth(t); }
  float SamplePathWidth(float t) const { return mBezier.SamplePathWidth(t); }
  // The curve's derivative at t.
  glm::vec3 SampleDirection(float t) const { return mBezier.SampleDerivative(t); }
  // Moves t by offset world units along the curve and answers the point there.
  glm::vec3 SampleWithAbsoluteOffset(float& t, float offset) const;
  // With t = At(position): false, point zero and direction forward when t < 0;
  // otherwise the point and the derivative at t (first moved by offset when given).
  bool ClosestCurvePoint(const glm::vec3& position, glm::vec3& point, glm::vec3& direction) const;
  bool ClosestCurvePoint(const glm::vec3& position, float offset, glm::vec3& point, glm::vec3& direction) const;

  const BezierCurve& bezier() const { return mBezier; }
  bool openEnded() const { return mOpenEnded; }

 protected:
  void Start() override { Init(); }

 private:
  BezierCurve mBezier{10.0f};
  bool mInitialised = false;
};
