#pragma once
// A spring on the object's angle about Z, in degrees, carried in x. Angles are read in
// 0..360 and not wrapped, so a spring from 350 toward 0 turns back through 180.

#include "ui/framework/Bouncer.h"

class BounceRotationZ : public Bouncer {
 public:
  static BounceRotationZ* Begin(GameObject& object, float restingAngle, float angularVelocity) {
    return StartOn<BounceRotationZ>(object, glm::vec3(restingAngle, 0.0f, 0.0f),
                                    glm::vec3(angularVelocity, 0.0f, 0.0f));
  }

 protected:
  glm::vec3 CurrentValue() override;
  void Apply(const glm::vec3& value) override;
};
