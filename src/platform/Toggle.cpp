/*
 * Holds an on/off value and keeps its graphic and group in step with it. Taps and both setters end
 * in Set, which asks the group's rules before changing anything.
 */
#include "platform/Toggle.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/ToggleGroup.h"

Toggle::~Toggle() {
  if (ToggleGroup* g = mGroup.Get()) g->Leave(*this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = mGroup.Get()) old->Leave(*this);
  mGroup = group;
  if (group) {
    // Joining comes first, so that when NotifyOn turns the others off, they find this toggle among
    // the members that are on.
    group->Join(*this);
    if (mIsOn) group->NotifyOn(*this);
  }
}

void Toggle::SetGraphic(Ref<GameObject> graphic) {
  mGraphic = std::move(graphic);
  ShowGraphic();
}

void Toggle::ShowGraphic() const {
  if (GameObject* graphic = mGraphic.Get()) graphic->SetActive(mIsOn);
}

void Toggle::Set(bool on, bool notify) {
  if (on == mIsOn) return;
  ToggleGroup* g = mGroup.Get();
  // A group that may not be left empty keeps its last "on" member on.
  if (!on && g && !g->allowSwitchOff() && isActiveAndEnabled()) {
    bool otherOn = false;
    for (Toggle* t : g->toggles()) otherOn |= (t != this && t->isOn());
    if (!otherOn) return;
  }
  // Stored before NotifyOn: a member being turned off looks for another that is on, and would
  // refuse if this one still read as off.
  mIsOn = on;
  ShowGraphic();
  if (on && g) g->NotifyOn(*this);
  if (notify) mOnValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button == InputButton::Left && IsInteractable()) SetIsOn(!mIsOn);
}
