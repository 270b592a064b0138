#pragma once
// Mover: eases its object's local position towards a destination once one is given:
// each axis moves by the share clamp01(scaled delta × spring of that axis) of the way
// left per frame. Without a destination it does not move.

#include <glm/vec3.hpp>

#include "platform/Component.h"

class Mover : public Component {
 public:
  glm::vec3 spring{5.0f, 5.0f, 5.0f};

  // Sets the destination (in the parent's space) and starts the move.
  void SetDestination(const glm::vec3& destination);

  bool activated() const { return mActivated; }
  const glm::vec3& destination() const { return mDestination; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec3 mPosition{0.0f};
  glm::vec3 mDestination{0.0f};
  bool mActivated = false;
};
