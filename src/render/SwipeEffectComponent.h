#pragma once
// SwipeEffectComponent: moves its object back and forth between two points of its
// parent's local space (a widget's anchored position, else its local position), approaching each end exponentially and
// turning back just before it. The guide window's pointer carries one to show a tap or a swipe.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Component.h"

class SwipeEffectComponent : public Component {
 public:
  glm::vec3 offset{0.0f};
  glm::vec3 fromPoint{0.0f};
  glm::vec3 toPoint{0.0f};
  float speed = 10.0f;
  float comebackSpeed = 15.0f;
  int32_t direct = 1;
  glm::vec3 targetPoint{0.0f};
  bool move = false;

  void SetOffset(glm::vec3 value);
  void SetFromAndEndPostion(glm::vec3 from, glm::vec3 to);

  static void Register();

 protected:
  void Start() override;
  void Update() override;
};
