/*
 * Supplies only the read and write of the property; Bouncer does the motion. Values are relative
 * to the parent, so the resting value must be too.
 */
#pragma once
// A spring on the object's local position.

#include "ui/framework/Bouncer.h"

class BouncePosition : public Bouncer {
 public:
  static BouncePosition* Begin(GameObject& object, const glm::vec3& restingValue, const glm::vec3& velocity) {
    return StartOn<BouncePosition>(object, restingValue, velocity);
  }

 protected:
  glm::vec3 CurrentValue() override { return transform().localPosition(); }
  void Apply(const glm::vec3& value) override { transform().SetLocalPosition(value); }
};
