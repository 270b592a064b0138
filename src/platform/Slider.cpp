#include "platform/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.h"

void Slider::SetMinValue(float v) {
  if (!std::isfinite(v)) return;
  mMin = v;
  mMax = std::max(mMax, mMin);
  Set(mValue, true);
}

void Slider::SetMaxValue(float v) {
  if (!std::isfinite(v)) return;
  mMax = std::max(v, mMin);
  Set(mValue, true);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const { return mMax > mMin ? (mValue - mMin) / (mMax - mMin) : 0.0f; }

void Slider::SetFillRect(Ref<RectTransform> fill) {
  mFill = fill;
  UpdateFill();
}

void Slider::Set(float v, bool notify) {
  const float clamped = std::isnan(v) ? mMin : std::clamp(v, mMin, mMax);
  const bool changed = clamped != mValue;
  mValue = clamped;
  UpdateFill();
  if (changed && notify) mOnValueChanged.Invoke(mValue);
}

void Slider::UpdateFill() {
  RectTransform* fill = mFill.Get();
  if (!fill) return;
  fill->SetAnchorMin({0.0f, fill->anchorMin().y});
  fill->SetAnchorMax({normalizedValue(), fill->anchorMax().y});
}
