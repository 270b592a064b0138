#pragma once
// ShardSlider: the amount slider of the shard selector on its object: the slider
// "Slider", the buttons "ButtonMinus" and "ButtonAdd" (each moves the value by one within
// the slider's range) and the value label "Value/Number". Every change of the value, by
// drag, button or Set, shows the value and reaches the value-change callback. A plain
// object owned by its screen. Main thread only.

#include <functional>

#include "platform/Ref.h"

class GameObject;
class Slider;
class Text;

class ShardSlider {
 public:
  using ValueChangeFunction = std::function<void(float)>;

  explicit ShardSlider(GameObject* root);

  void SetOnValueChange(ValueChangeFunction fn) { mOnValueChange = std::move(fn); }
  void SetActive(bool active);
  // Range 0 to maximum and the value; the callback hears the value at once.
  void Set(float maximum, float value);
  void Step(float by);
  float value() const;
  GameObject* root() const { return mRoot.Get(); }

 private:
  void OnValueChange(float value);

  Ref<GameObject> mRoot;
  Ref<Slider> mSlider;
  Ref<Text> mNumber;
  ValueChangeFunction mOnValueChange;
};
