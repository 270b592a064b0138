#pragma once
// Base of the controls the pointer operates (button, toggle): an interactable flag,
// gated further by the canvas groups above, and the graphic that stands for it. A
// control takes the press and release of the pointer over it, so that a pointer handler
// on an object above (a drag area, an event trigger) does not take its taps.

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/PointerEventData.h"
#include "platform/Ref.h"

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void OnPointerDown(PointerEventData&) override {}
  void OnPointerUp(PointerEventData&) override {}

  bool interactable() const { return mInteractable; }
  void SetInteractable(bool value) { mInteractable = value; }
  // Interactable, active and enabled, and every applying canvas group interactable.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return mTargetGraphic.Get(); }
  void SetTargetGraphic(Ref<Graphic> graphic) { mTargetGraphic = graphic; }
  const Ref<Graphic>& targetGraphicRef() const { return mTargetGraphic; }

 private:
  bool mInteractable = true;
  Ref<Graphic> mTargetGraphic;
};
