/*
 * Opening and closing each advance one shared serial, and the delayed deactivation acts only while
 * the serial it captured is still the current one.
 */
#include "heroes/advancement/MergePanel.h"

#include "core/TimerEvents.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"

void MergePanel::TransitionIn() {
  ++mTransitionSerial;
  gameObject().SetActive(true);
  Initialize();
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  PlayOpenSound();
  SetInteractable(true);
}

void MergePanel::TransitionOut() {
  Initialize();
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  // Example: a close sets the serial to 2 and a reopening 0.2 s later sets it to 3, so the timer
  // firing at 0.5 s compares 3 with 2 and leaves the panel active.
  const int32_t serial = ++mTransitionSerial;
  TimerEvents::Add(kCloseDelay,
                   TimerEvents::Callback(this,
                                         [self = Ref<MergePanel>(this), serial] {
                                           if (MergePanel* panel = self.Get();
                                               panel && panel->mTransitionSerial == serial)
                                             panel->gameObject().SetActive(false);
                                         }),
                   false);
  PlayCloseSound();
  SetInteractable(false);
}
