#pragma once
// FlockAnimator: sends its children across the sky one by one (a flock of birds). Each
// child is an instance, hidden until launched; `emitRate` times a second the first
// resting one is launched from a random point of the `emitShape` rectangle (x, y, 0 in
// the animator's space), heading at a random angle of `startRotation` (degrees about the
// vertical, 0 along +z) at a random speed of `startSpeed`, facing its way; it flies
// straight until it has travelled `length` and is then hidden again. A tick with every
// child in flight launches nothing; a length of 0 or less retires each launched child on
// its next step. Randomness comes from the presentation's random source.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class FlockAnimator : public Component {
 public:
  struct Instance {
    Ref<GameObject> mObject;  // the child; its transform is the placement moved
    bool mActive = false;
    glm::vec3 mPosition{0.0f};  // local
    glm::vec3 mDirection{0.0f, 0.0f, 1.0f};
    float mSpeed = 0.0f;
    float mTraveledDistance = 0.0f;
  };

  float length = 0.0f;
  glm::vec2 emitShape{0.0f};
  glm::vec2 startSpeed{4.0f, 6.0f};
  glm::vec2 startRotation{-1.0f, 1.0f};  // degrees
  float emitRate = 1.0f;                 // launches per second

  const std::vector<Instance>& instances() const { return mInstances; }
  float emitCounter() const { return mEmitCounter; }
  int activeCount() const;

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Launch(Instance& instance);

  std::vector<Instance> mInstances;
  float mEmitCounter = 0.0f;
};
