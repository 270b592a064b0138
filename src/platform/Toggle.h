#pragma once
// An on/off control. A tap flips it while it is interactable (a group may refuse to
// switch its only "on" member off); onValueChanged runs only when the value changes.

#include "platform/PointerEventData.h"
#include "platform/Selectable.h"
#include "platform/UIEvent.h"

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ~Toggle() override;

  bool isOn() const { return mIsOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return mGroup.Get(); }
  void SetGroup(ToggleGroup* group);
  UIEvent<bool>& onValueChanged() { return mOnValueChanged; }

  void OnPointerClick(PointerEventData& data) override;

 private:
  void Set(bool on, bool notify);

  bool mIsOn = false;
  Ref<ToggleGroup> mGroup;
  UIEvent<bool> mOnValueChanged;
};
