/*
 * Opens and closes a panel through animator triggers: closing leaves the object active for the
 * animation until a delayed routine hides it, and mClosing makes IsOpen false during that span.
 */
#include "hub/BountyPanel.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

Animator* BountyPanel::animator() { return gameObject().GetComponent<Animator>(); }

bool BountyPanel::IsOpen() const { return gameObject().activeSelf() && !mClosing; }

void BountyPanel::TransitionIn() {
  // A hide still pending from an earlier close would otherwise deactivate the panel just reopened.
  StopRoutine(mHide);
  mHide = {};
  mClosing = false;
  gameObject().SetActive(true);
  Refresh();
  if (Animator* a = animator()) a->SetTrigger("TransitionIn");
  PlayOpenSound();
  SetInteractable(true);
}

void BountyPanel::TransitionOut() {
  if (!gameObject().activeSelf()) return;
  mClosing = true;
  if (Animator* a = animator()) a->SetTrigger("TransitionOut");
  StopRoutine(mHide);
  mHide = StartRoutine(HideLater());
  PlayCloseSound();
  SetInteractable(false);
}

Routine BountyPanel::HideLater() {
  co_await WaitSeconds(kHideDelay);
  mClosing = false;
  gameObject().SetActive(false);
}
