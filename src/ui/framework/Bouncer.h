#pragma once
// A damped spring on unscaled time: holds a 3-vector value, a velocity and a resting
// value, integrates a spring and damper toward rest every frame (steps capped at
// MaxTimeSlice, so long frames slow the motion instead of overshooting) and writes the
// value into one property of its object through Apply. Variants choose the property.

#include <functional>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"

class Bouncer : public Component {
 public:
  using CallbackFunc = std::function<void()>;

  static constexpr float MaxTimeSlice = 0.031f;
  static constexpr float ValueThreshold = 0.1f;
  static constexpr float VelocityThreshold = 0.1f;
  static constexpr float AccelThreshold = 0.1f;

  // Starts from the property's current value toward the resting value with the velocity.
  void Begin(const glm::vec3& restingValue, const glm::vec3& velocity);

  float strength() const { return mValueSpring; }
  void SetStrength(float value) { mValueSpring = value; }
  float tightness() const { return mVelocitySpring; }
  void SetTightness(float value) { mVelocitySpring = value; }
  bool playing() const { return mPlaying; }
  void SetOnEnd(CallbackFunc onEnd) { mOnEnd = std::move(onEnd); }
  // True also sets the spring playing; a non-stop spring ignores the end thresholds.
  void SetNonStop(bool nonStop);
  // Sets the value and applies it at once.
  void SetValue(const glm::vec3& value);
  const glm::vec3& value() const { return mValue; }
  void SetVelocity(const glm::vec3& velocity) { mVelocity = velocity; }
  void AddVelocity(const glm::vec3& velocity) { mVelocity += velocity; }
  const glm::vec3& velocity() const { return mVelocity; }
  const glm::vec3& GetTarget() const { return mRestingValue; }
  void SetTarget(const glm::vec3& target) { mRestingValue = target; }
  // Reads the property into both the value and the resting value.
  void Reset();
  void SetInactiveWhenFinished() { mSetInactiveWhenFinished = true; }
  void DestroyWhenFinished() { mDestroyWhenFinished = true; }
  // Stops: zero velocity, optionally snap to rest, then the end callback and finish flags.
  void End(bool skipToEnd);

 protected:
  virtual void Initialize() {}
  virtual void ManipulateParameters(glm::vec3& restingValue, glm::vec3& velocity) {
    (void)restingValue;
    (void)velocity;
  }
  virtual glm::vec3 CurrentValue() { return glm::vec3(0.0f); }
  virtual void Apply(const glm::vec3& value) { (void)value; }

  void Update() override;
  void OnDisable() override { mPlaying = false; }

  // The static starters' shared steps: get or add the variant, enable it and begin;
  // configure runs between enabling and beginning (callbacks of the generic variant).
  template <class T, class Configure>
  static T* StartOn(GameObject& object, const glm::vec3& restingValue, const glm::vec3& velocity,
                    Configure&& configure) {
    T* spring = object.GetOrAddComponent<T>();
    spring->SetEnabled(true);
    configure(*spring);
    spring->Bouncer::Begin(restingValue, velocity);
    spring->mSetInactiveWhenFinished = false;
    spring->mDestroyWhenFinished = false;
    return spring;
  }
  template <class T>
  static T* StartOn(GameObject& object, const glm::vec3& restingValue, const glm::vec3& velocity) {
    return StartOn<T>(object, restingValue, velocity, [](T&) {});
  }

 private:
  float mValueSpring = 580.0f;
  float mVelocitySpring = 50.0f;
  bool mPlaying = false;
  bool mNonStop = false;
  bool mSetInactiveWhenFinished = false;
  bool mDestroyWhenFinished = false;
  glm::vec3 mValue{0.0f};
  glm::vec3 mVelocity{0.0f};
  glm::vec3 mRestingValue{0.0f};
  CallbackFunc mOnEnd;
};
