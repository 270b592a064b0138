#include "ui/widgets/UIModuleSliderAnimation.h"

#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Slider.h"

void UIModuleSliderAnimation::Init() {
  if (mInitialized) return;
  mInitialized = true;
  mSlider = Ref<Slider>(gameObject().GetComponent<Slider>());
}

void UIModuleSliderAnimation::AnimateTo(float target) {
  Init();
  mValue = 0.0f;
  if (Slider* slider = mSlider.Get()) slider->SetValue(0.0f);
  mTarget = std::isnan(target) ? 0.0f : target;
  mAnimating = true;
}

void UIModuleSliderAnimation::AddCallback(float threshold, HitCallbackFunc callback) {
  mCallbacks.push_back({threshold, std::move(callback)});
}

void UIModuleSliderAnimation::Tick(float deltaTime) {
  if (!mAnimating) return;
  const float previous = mValue;
  mValue += speed * deltaTime;
  // A speed of 0 or below, or a target below 0, would never be reached climbing: the
  // value lands on the target at once.
  if (mValue >= mTarget || !(speed > 0.0f)) {
    mValue = mTarget;
    mAnimating = false;
  }
  // By index: a callback may add another, which waits for the next step.
  const std::size_t count = mCallbacks.size();
  for (std::size_t i = 0; i < count && i < mCallbacks.size(); ++i) {
    const CallbackInfo& info = mCallbacks[i];
    if (previous < info.mValue && mValue >= info.mValue && info.mFunc) {
      HitCallbackFunc func = info.mFunc;  // the list may grow while it runs
      func();
    }
  }
  if (Slider* slider = mSlider.Get()) slider->SetValue(mValue);
}

void UIModuleSliderAnimation::Register() {
  auto r = ComponentRegistry::Register<UIModuleSliderAnimation>("UIModuleSliderAnimation");
  UIModule::AddProperties(r).Property("speed", &UIModuleSliderAnimation::speed);
}
