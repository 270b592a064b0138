#include "ui/framework/UIRollingNumber.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"

void UIRollingNumber::Roll(int from, int to, float duration, Setter setter) {
  mValue = from;
  mOrigValue = from;
  mTargetValue = to;
  mDuration = std::max(duration, mInterval);  // also turns a duration that is not a number into 0.1
  mSetter = std::move(setter);
  mTicks = 0.0f;
  mLastTime = 0.0f;
}

bool UIRollingNumber::hasLabel() const { return static_cast<bool>(mLabel); }

void UIRollingNumber::Start() {
  mLabel = Ref<Text>(gameObject().GetComponent<Text>());
  if (!mLabel) {
    mLabelMissing = true;
    Log::Error("UIRollingNumber on {0} has no label to write; it rolls nothing", gameObject().Path());
  }
}

void UIRollingNumber::Update() {
  if (mLabelMissing) return;
  mTicks += Time::deltaTime();
  if (!(mTicks > mInterval) || !(mLastTime < mDuration)) return;
  mLastTime += mTicks;
  mTicks = 0.0f;
  const float fraction = std::clamp(mLastTime / mDuration, 0.0f, 1.0f);
  // In double: the step of two large ints must not overflow before it is truncated.
  const double next = static_cast<double>(mValue) + (static_cast<double>(mTargetValue) - mValue) * fraction;
  mValue = static_cast<int>(std::trunc(next));
  Text* label = mLabel.Get();
  if (!label) return;  // destroyed since: nothing to write
  if (mSetter) {
    mSetter(*label, mOrigValue, mValue);
  } else {
    label->SetText(std::to_string(mValue));
  }
}

void UIRollingNumber::Register() { ComponentRegistry::Register<UIRollingNumber>("UIRollingNumber"); }
