/*
 * Switches a tab panel on and off around its animations, with a delayed deactivation that a new
 * transition in cancels.
 */
#include "gear/GearTabPanel.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

void GearTabPanel::TransitionIn() {
  Init();
  // Without this, a panel shown again 0.3 seconds after leaving would be switched off 0.2 seconds
  // later.
  StopRoutine(mDeactivate);
  gameObject().SetActive(true);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void GearTabPanel::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  if (gameObject().activeInHierarchy()) mDeactivate = StartRoutine(DeactivateLater());
}

Routine GearTabPanel::DeactivateLater() {
  co_await WaitSeconds(kDeactivateDelay);
  gameObject().SetActive(false);
}
