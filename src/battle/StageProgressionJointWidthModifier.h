#pragma once
// StageProgressionJointWidthModifier: on a joint of a progression path, the joint's
// width ratio and path-width ratio (1 each without one).

#include "core/BezierCurve.h"
#include "platform/Component.h"

class StageProgressionJointWidthModifier : public Component, public BezierCurve::JointWidth {
 public:
  float widthRatio() const override { return mWidthRatio; }
  float pathWidthRatio() const override { return mPathWidthRatio; }

  float mWidthRatio = 1.0f;
  float mPathWidthRatio = 1.0f;
};
