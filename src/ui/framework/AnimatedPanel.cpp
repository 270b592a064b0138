/*
 * Runs the opening and closing of a panel around one delayed hide, tracked by mHide and mClosing.
 * While closing, the object is still active but IsOpen already answers false.
 */
#include "ui/framework/AnimatedPanel.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

Animator* AnimatedPanel::animator() const { return gameObject().GetComponent<Animator>(); }

bool AnimatedPanel::IsOpen() const { return gameObject().activeSelf() && !mClosing; }

void AnimatedPanel::TransitionIn() {
  // A hide still pending from an earlier close would otherwise deactivate the panel just reopened.
  StopRoutine(mHide);
  mHide = {};
  mClosing = false;
  gameObject().SetActive(true);
  OnOpening();
  if (Animator* a = animator()) a->SetTrigger("TransitionIn");
  PlayOpenSound();
  SetInteractable(true);
}

void AnimatedPanel::TransitionOut() {
  if (!gameObject().activeSelf()) return;
  mClosing = true;
  if (Animator* a = animator()) a->SetTrigger("TransitionOut");
  PlayCloseSound();
  SetInteractable(false);
  // Closing again during the delay restarts it, so only one hide is ever pending.
  StopRoutine(mHide);
  mHide = StartRoutine(HideLater());
}

Routine AnimatedPanel::HideLater() {
  co_await WaitSeconds(kHideDelay);
  mClosing = false;
  OnHiding();
  gameObject().SetActive(false);
}
