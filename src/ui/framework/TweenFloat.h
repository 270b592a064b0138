#pragma once
// A float tween started on an object through Begin.

#include "ui/framework/TweenGeneric.h"

class AudioSource;

class TweenFloat : public TweenGeneric<float> {
 public:
  // Starts the object's TweenFloat from the getter's value (default without one) toward the
  // target over the duration; a duration of 0 or less writes the target at once.
  static TweenFloat* Begin(GameObject& object, Getter getter, Setter setter, float target, float duration) {
    return BeginTween<TweenFloat>(object, std::move(getter), std::move(setter), target, duration);
  }
  // The same for the source's volume, on the source's object; the tween leaves the source
  // be once it is gone.
  static TweenFloat* BeginVolume(AudioSource& source, float target, float duration);
};
