/*
 * Holds a value inside a range and shows it by stretching the fill rectangle's anchors. SetValue
 * is the path that notifies, and the range setters go through it, so a value pushed by a new limit
 * is reported too.
 */
#include "platform/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.h"

float Slider::Clamp(float value) const {
  if (std::isnan(value)) return mMinValue;
  // std::clamp needs min <= max, which the range setters keep by moving the other limit along.
  return std::clamp(value, mMinValue, mMaxValue);
}

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  if (clamped == mValue) return;
  mValue = clamped;
  UpdateFill();
  mOnValueChanged.Invoke(mValue);
}

void Slider::SetValueWithoutNotify(float value) {
  mValue = Clamp(value);
  UpdateFill();
}

void Slider::SetMinValue(float value) {
  if (std::isnan(value)) return;
  mMinValue = value;
  mMaxValue = std::max(mMaxValue, value);
  SetValue(mValue);
  // SetValue returns early when the value still fits, yet its share of the range has changed: 5 is
  // half of 0..10 but a fifth of 4..9.
  UpdateFill();
}

void Slider::SetMaxValue(float value) {
  if (std::isnan(value)) return;
  mMaxValue = value;
  mMinValue = std::min(mMinValue, value);
  SetValue(mValue);
  UpdateFill();
}

float Slider::normalizedValue() const {
  const float span = mMaxValue - mMinValue;
  // An empty range would divide by zero, so it shows as an empty fill.
  if (!(span > 0.0f)) return 0.0f;
  return std::clamp((mValue - mMinValue) / span, 0.0f, 1.0f);
}

void Slider::SetDirection(Direction direction) {
  mDirection = direction;
  UpdateFill();
}

void Slider::SetFillRect(Ref<RectTransform> fill) {
  mFillRect = fill;
  UpdateFill();
}

void Slider::UpdateFill() {
  RectTransform* fill = mFillRect.Get();
  if (!fill) return;
  const int axis = mDirection == Direction::BottomToTop ? 1 : 0;
  glm::vec2 min = fill->anchorMin();
  glm::vec2 max = fill->anchorMax();
  min[axis] = 0.0f;
  max[axis] = normalizedValue();
  fill->SetAnchorMin(min);
  fill->SetAnchorMax(max);
}
