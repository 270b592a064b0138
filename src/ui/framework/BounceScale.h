#pragma once
// A spring on the object's local scale.

#include "ui/framework/Bouncer.h"

class BounceScale : public Bouncer {
 public:
  static BounceScale* Begin(GameObject& object, const glm::vec3& restingValue, const glm::vec3& velocity) {
    return StartOn<BounceScale>(object, restingValue, velocity);
  }

 protected:
  glm::vec3 CurrentValue() override { return transform().localScale(); }
  void Apply(const glm::vec3& value) override { transform().SetLocalScale(value); }
};
