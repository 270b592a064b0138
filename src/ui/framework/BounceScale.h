#pragma once
// A spring on the object's local scale.

#include "platform/BlockRecycler.h"
#include "ui/framework/Bouncer.h"

class BounceScale : public Bouncer {
 public:
  // Made and dropped with every shot's effect: the memory is reused.
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }
  static BounceScale* Begin(GameObject& object, const glm::vec3& restingValue, const glm::vec3& velocity) {
    return StartOn<BounceScale>(object, restingValue, velocity);
  }

 protected:
  glm::vec3 CurrentValue() override { return transform().localScale(); }
  void Apply(const glm::vec3& value) override { transform().SetLocalScale(value); }
};
