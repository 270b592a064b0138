#pragma once
// A spring on any value, read and written through two callbacks; without the obtain
// callback it reads the zero vector, without the apply callback it writes nothing.

#include <functional>

#include "ui/framework/Bouncer.h"

class BounceGeneric : public Bouncer {
 public:
  using ObtainValueFunction = std::function<glm::vec3()>;
  using ApplyValueFunction = std::function<void(const glm::vec3&)>;

  static BounceGeneric* Begin(GameObject& object, const glm::vec3& restingValue, const glm::vec3& velocity,
                              ApplyValueFunction apply, ObtainValueFunction obtain) {
    return StartOn<BounceGeneric>(object, restingValue, velocity, [&](BounceGeneric& spring) {
      spring.mValueApplier = std::move(apply);
      spring.mValueObtainer = std::move(obtain);
    });
  }

 protected:
  glm::vec3 CurrentValue() override { return mValueObtainer ? mValueObtainer() : glm::vec3(0.0f); }
  void Apply(const glm::vec3& value) override {
    if (mValueApplier) mValueApplier(value);
  }

 private:
  ObtainValueFunction mValueObtainer;
  ApplyValueFunction mValueApplier;
};
