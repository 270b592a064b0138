#pragma once
// PointerHandler: relays taps, presses and releases on its object to callbacks. With
// NeedPassEvent a tap, after onPointerClick, is also delivered to the tap handlers of
// the next object beneath the pointer (that object only, not its parents), so a
// catcher can react to a tap without swallowing it. Presses and releases are never
// passed on. Callbacks that are not set are skipped.

#include <functional>

#include "platform/Component.h"
#include "platform/PointerEventData.h"

class PointerHandler : public Component,
                       public IPointerClickHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler {
 public:
  using PointerClickHandler = std::function<void(PointerEventData&)>;

  PointerClickHandler onPointerClick;
  PointerClickHandler onPointerDown;
  PointerClickHandler onPointerUp;
  bool NeedPassEvent = false;

  // The object's handler, added when it has none; null for a null object.
  static PointerHandler* Get(GameObject* go);

  void OnPointerClick(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 private:
  void PassOn(PointerEventData& data);

  // Set while a tap is being passed on: a tap that comes back to this handler (its own
  // object lies beneath the hit child) is not passed on again.
  bool mPassing = false;
};
