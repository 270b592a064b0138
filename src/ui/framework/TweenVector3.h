#pragma once
// A 3-vector tween started on an object through Begin.

#include "ui/framework/TweenGeneric.h"

class TweenVector3 : public TweenGeneric<glm::vec3> {
 public:
  // Starts the object's TweenVector3 from the getter's value (default without one) toward the
  // target over the duration; a duration of 0 or less writes the target at once.
  static TweenVector3* Begin(GameObject& object, Getter getter, Setter setter, glm::vec3 target, float duration) {
    return BeginTween<TweenVector3>(object, std::move(getter), std::move(setter), target, duration);
  }
};
