#include "platform/Button.h"

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) mOnClick.Invoke();
}
