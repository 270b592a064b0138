#pragma once
// A bar showing a value between minValue and maxValue, left to right: the fill
// rectangle's right anchor sits at the value's fraction of the range. Shown state only:
// the value is set by code (ui/widgets' slider animation), not dragged. onValueChanged
// runs with the new value whenever it changes.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/UIEvent.h"

class RectTransform;

class Slider : public Component {
 public:
  float minValue() const { return mMin; }
  float maxValue() const { return mMax; }
  // The range is kept ordered (a minimum above the maximum moves the maximum up); the
  // value is clamped into it again.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  float value() const { return mValue; }
  // Clamped into the range; a value that is not a number counts as the minimum.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value's fraction of the range, 0 for an empty range.
  float normalizedValue() const;

  RectTransform* fillRect() const { return mFill.Get(); }
  const Ref<RectTransform>& fillRectRef() const { return mFill; }
  void SetFillRect(Ref<RectTransform> fill);
  UIEvent<float>& onValueChanged() { return mOnValueChanged; }

 private:
  void Set(float v, bool notify);
  void UpdateFill();

  float mMin = 0.0f;
  float mMax = 1.0f;
  float mValue = 0.0f;
  Ref<RectTransform> mFill;
  UIEvent<float> mOnValueChanged;
};
