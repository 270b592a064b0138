#pragma once
// A button: a tap (press and release over it, no drag) runs its click listeners in
// order while it is interactable.

#include "platform/PointerEventData.h"
#include "platform/Selectable.h"
#include "platform/UIEvent.h"

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<>& onClick() { return mOnClick; }

  void OnPointerClick(PointerEventData& data) override;

 private:
  UIEvent<> mOnClick;
};
