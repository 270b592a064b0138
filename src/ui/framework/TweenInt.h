#pragma once
// A int tween started on an object through Begin.

#include "ui/framework/TweenGeneric.h"

class TweenInt : public TweenGeneric<int> {
 public:
  // Starts the object's TweenInt from the getter's value (default without one) toward the
  // target over the duration; a duration of 0 or less writes the target at once.
  static TweenInt* Begin(GameObject& object, Getter getter, Setter setter, int target, float duration) {
    return BeginTween<TweenInt>(object, std::move(getter), std::move(setter), target, duration);
  }
};
