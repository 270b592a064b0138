#pragma once
// A bar showing a value between minValue and maxValue: the fill rectangle's right
// anchor (its top one for a vertical bar) sits at the value's fraction of the range,
// so a fill image stretched inside it grows with the value. Values are clamped to the
// range (not a number counts as the minimum); onValueChanged runs only when the
// stored value changes. Sliders here show progress: they take no drags.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/UIEvent.h"

class RectTransform;

class Slider : public Component {
 public:
  enum class Direction { LeftToRight = 0, BottomToTop = 1 };

  float value() const { return mValue; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return mMinValue; }
  float maxValue() const { return mMaxValue; }
  // The range is kept ordered: a minimum above the maximum moves the maximum up, a
  // maximum below the minimum moves the minimum down; the value is clamped into it.
  void SetMinValue(float value);
  void SetMaxValue(float value);
  // The value's place in the range, 0 to 1 (0 for an empty range).
  float normalizedValue() const;
  Direction direction() const { return mDirection; }
  void SetDirection(Direction direction);

  RectTransform* fillRect() const { return mFillRect.Get(); }
  const Ref<RectTransform>& fillRectRef() const { return mFillRect; }
  void SetFillRect(Ref<RectTransform> fill);

  UIEvent<float>& onValueChanged() { return mOnValueChanged; }

 private:
  float Clamp(float value) const;
  void UpdateFill();

  float mMinValue = 0.0f;
  float mMaxValue = 1.0f;
  float mValue = 0.0f;
  Direction mDirection = Direction::LeftToRight;
  Ref<RectTransform> mFillRect;
  UIEvent<float> mOnValueChanged;
};
