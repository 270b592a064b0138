#pragma once
// UIModuleSliderAnimation: a panel on a slider's object that runs the slider from 0 up
// to a value at `speed` slider units a second (unscaled time, a panel's Tick) and calls
// back as the value reaches each registered threshold (a chapter's chest marks on its
// performance bar). A threshold fires when the value crosses it from below: one equal
// to the target fires on the last step, one of exactly 0 never does. Callbacks stay
// registered and fire in the order added.

#include <functional>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Slider;

class UIModuleSliderAnimation : public UIModule {
 public:
  using HitCallbackFunc = std::function<void()>;

  float speed = 1.0f;

  // Restarts from 0 toward the target.
  void AnimateTo(float target);
  void AddCallback(float threshold, HitCallbackFunc callback);

  bool animating() const { return mAnimating; }
  float value() const { return mValue; }

  static void Register();

  void Init() override;
  void Tick(float deltaTime) override;

 private:
  struct CallbackInfo {
    float mValue = 0.0f;
    HitCallbackFunc mFunc;
  };

  bool mInitialized = false;
  Ref<Slider> mSlider;
  bool mAnimating = false;
  float mTarget = 0.0f;
  float mValue = 0.0f;
  std::vector<CallbackInfo> mCallbacks;
};
