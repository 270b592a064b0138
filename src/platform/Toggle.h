#pragma once
// An on/off control. A tap flips it while it is interactable (a group may refuse to
// switch its only "on" member off); onValueChanged runs only when the value changes.
// Its graphic (a check mark, say), when it has one, is active exactly while it is on.

#include "platform/PointerEventData.h"
#include "platform/Ref.h"
#include "platform/Selectable.h"
#include "platform/UIEvent.h"

class GameObject;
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
  // The object shown while the toggle is on; set, it takes the toggle's state at once.
  const Ref<GameObject>& graphic() const { return mGraphic; }
  void SetGraphic(Ref<GameObject> graphic);

  void OnPointerClick(PointerEventData& data) override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic() const;

  bool mIsOn = false;
  Ref<GameObject> mGraphic;
  Ref<ToggleGroup> mGroup;
  UIEvent<bool> mOnValueChanged;
};
