#pragma once
// Base of timed tweens: after a delay, advances a factor from 0 to 1 over a duration on
// scaled time (unscaled with ignoreTimeScale), shapes it by an easing method, repeats it
// by a play style and hands the shaped factor with a finished flag to OnUpdate. A
// duration of 0 or less (or one too short for the frame time to divide) completes in
// one step instead of dividing by zero.

#include "platform/Component.h"
#include "platform/GameObject.h"

class UITweener : public Component {
 public:
  enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
  enum class Style { Once, Loop, PingPong };

  // The object's tween of kind T (added when missing), set to play once, forward, from
  // factor 0 over the duration, and enabled. The easing method keeps its setting.
  template <class T>
  static T* Begin(GameObject& object, float duration);

  UITweener& SetStyle(Style style) {
    mStyle = style;
    return *this;
  }
  UITweener& SetMethod(Method method) {
    mMethod = method;
    return *this;
  }
  Style style() const { return mStyle; }
  Method method() const { return mMethod; }
  float duration() const { return mDuration; }
  void SetDuration(float seconds) { mDuration = seconds; }
  float delay() const { return mDelay; }
  void SetDelay(float seconds) { mDelay = seconds; }
  bool ignoreTimeScale() const { return mIgnoreTimeScale; }
  void SetIgnoreTimeScale(bool value) { mIgnoreTimeScale = value; }
  // Unshaped factor, 0..1.
  float factor() const { return mFactor; }
  bool forward() const { return mDirection > 0; }

  // Plays from the current factor in the given direction, enabling the component.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Calls OnUpdate at once with the factor (clamped to 0..1) shaped by the easing method.
  void Sample(float factor, bool isFinished);

  // The easing curve applied to a factor in 0..1.
  static float Ease(Method method, float factor);

 protected:
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  void Update() override;

 private:
  // Puts the tween at its start: once, forward, factor 0, delay pending.
  void Restart(float duration);

  float mDuration = 1.0f;
  float mDelay = 0.0f;
  Method mMethod = Method::Linear;
  Style mStyle = Style::Once;
  bool mIgnoreTimeScale = false;
  float mFactor = 0.0f;
  int mDirection = 1;
  float mDelayLeft = 0.0f;
};

template <class T>
T* UITweener::Begin(GameObject& object, float duration) {
  T* tween = object.GetOrAddComponent<T>();
  tween->Restart(duration);
  tween->SetEnabled(true);
  return tween;
}
