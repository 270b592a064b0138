/*
 * Forwards to TweenFloat::Begin or TweenVector3::Begin, chosen by the types of the target and the
 * callables, and returns the tween they give.
 */
#pragma once
// Starters of the generic tweens called on the object they run on.

#include "ui/framework/TweenFloat.h"
#include "ui/framework/TweenVector3.h"

class TweenerExtension {
 public:
  static TweenFloat* Begin(GameObject& object, TweenFloat::Getter getter, TweenFloat::Setter setter, float target,
                           float duration) {
    // The callables arrive by value and are moved on, which avoids a second copy.
    return TweenFloat::Begin(object, std::move(getter), std::move(setter), target, duration);
  }
  static TweenVector3* Begin(GameObject& object, TweenVector3::Getter getter, TweenVector3::Setter setter,
                             glm::vec3 target, float duration) {
    return TweenVector3::Begin(object, std::move(getter), std::move(setter), target, duration);
  }
};
