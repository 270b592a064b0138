/*
 * Ties the slider, its two step buttons and the number label into one amount control. Drags and
 * steps arrive through the slider's change event and Set calls in directly, so they meet in
 * OnValueChange, which writes the label and then calls the callback.
 */
#include "heroes/advancement/ShardSlider.h"

#include <cmath>

#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"

ShardSlider::ShardSlider(GameObject* root) : mRoot(root) {
  if (!root) return;
  mSlider = root->GetComponentAt<Slider>("Slider");
  mNumber = root->GetComponentAt<Text>("Value/Number");
  // The listeners capture this, so the ShardSlider has to stay alive at its address for as long as
  // the root's controls can fire.
  const Ref<Object> owner(root);
  if (Slider* slider = mSlider.Get())
    slider->onValueChanged().AddListener(owner, [this](float v) { OnValueChange(v); });
  if (Button* minus = root->GetComponentAt<Button>("ButtonMinus"))
    minus->onClick().AddListener(owner, [this] { Step(-1.0f); });
  if (Button* add = root->GetComponentAt<Button>("ButtonAdd"))
    add->onClick().AddListener(owner, [this] { Step(1.0f); });
}

void ShardSlider::SetActive(bool active) {
  if (GameObject* root = mRoot.Get()) root->SetActive(active);
}

void ShardSlider::Set(float maximum, float value) {
  Slider* slider = mSlider.Get();
  if (!slider) {
    OnValueChange(value);
    return;
  }
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(maximum);
  // Set silently, then reported once by hand: the callback runs exactly once, even when the value
  // is unchanged, and gets what the slider holds.
  slider->SetValueWithoutNotify(value);
  OnValueChange(slider->value());
}

void ShardSlider::Step(float by) {
  // SetValue clamps into the range and notifies only on a change.
  if (Slider* slider = mSlider.Get()) slider->SetValue(std::round(slider->value()) + by);
}

float ShardSlider::value() const {
  const Slider* slider = mSlider.Get();
  return slider ? slider->value() : 0.0f;
}

void ShardSlider::OnValueChange(float value) {
  if (Text* number = mNumber.Get()) number->SetText(TextFormat::Format("{0:N0}", std::lround(value)));
  // The callback gets the unrounded value: at 4.6 the label reads 5 and fn receives 4.6. Calling a
  // copy keeps the function alive if it replaces the callback.
  if (const ValueChangeFunction fn = mOnValueChange) fn(value);
}
