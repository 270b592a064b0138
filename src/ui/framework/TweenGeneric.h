#pragma once
// A tween that drives any value through a getter and a setter: each step writes the
// interpolation from startValue to endValue at the tween's shaped factor.

#include <algorithm>
#include <functional>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ui/framework/UITweener.h"

template <class T>
class TweenGeneric : public UITweener {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  Getter getter;
  Setter setter;
  T startValue{};
  T endValue{};

  // Reads through the getter (T's default without one); writes through the setter.
  T value() const { return getter ? getter() : T{}; }
  void SetValue(const T& v) {
    if (setter) setter(v);
  }

  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {
    if (setter) setter(endValue);
  }
  virtual T Lerp(T start, T end, float factor) const;

 protected:
  void OnUpdate(float factor, bool) override { SetValue(Lerp(startValue, endValue, factor)); }

  // The starter shared by the instances: starts the tween of kind C on the object,
  // captures the start from the getter and, at a duration of 0 or less, writes the
  // target at once and leaves the tween disabled.
  template <class C>
  static C* BeginTween(GameObject& object, Getter get, Setter set, T target, float duration) {
    C* tween = UITweener::Begin<C>(object, duration);
    tween->getter = std::move(get);
    tween->setter = std::move(set);
    tween->startValue = tween->value();
    tween->endValue = target;
    if (duration <= 0.0f) {
      tween->Sample(1.0f, true);
      tween->SetEnabled(false);
    }
    return tween;
  }
};

template <class T>
T TweenGeneric<T>::Lerp(T start, T end, float factor) const {
  const float t = std::clamp(factor, 0.0f, 1.0f);
  if constexpr (std::is_integral_v<T>) {
    const float a = static_cast<float>(start);
    const float b = static_cast<float>(end);
    return static_cast<T>(a + (b - a) * t);  // truncates toward zero
  } else {
    return start + (end - start) * t;
  }
}
