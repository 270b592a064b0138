/*
 * Tells whether a control can be used, asking the canvas groups last.
 */
#include "platform/Selectable.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"

bool Selectable::IsInteractable() const {
  return mInteractable && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}
