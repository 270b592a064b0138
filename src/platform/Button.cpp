#include "platform/Button.h"

// Only the left button (or a touch) presses a button; right and middle clicks are for
// the handlers that ask for them.
void Button::OnPointerClick(PointerEventData& data) {
  if (data.button == InputButton::Left && IsInteractable()) mOnClick.Invoke();
}
