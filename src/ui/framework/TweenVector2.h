#pragma once
// A 2-vector tween started on an object through Begin.

#include "ui/framework/TweenGeneric.h"

class TweenVector2 : public TweenGeneric<glm::vec2> {
 public:
  // Starts the object's TweenVector2 from the getter's value (default without one) toward the
  // target over the duration; a duration of 0 or less writes the target at once.
  static TweenVector2* Begin(GameObject& object, Getter getter, Setter setter, glm::vec2 target, float duration) {
    return BeginTween<TweenVector2>(object, std::move(getter), std::move(setter), target, duration);
  }
};
