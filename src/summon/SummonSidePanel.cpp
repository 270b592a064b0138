#include "summon/SummonSidePanel.h"

#include "core/TimerEvents.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"

void SummonSidePanel::TransitionIn() {
  gameObject().SetActive(true);
  Init();
  Refresh();
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  PlayOpenSound();
  SetInteractable(true);
}

void SummonSidePanel::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  const Ref<GameObject> object(&gameObject());
  TimerEvents::Add(kDeactivateDelay,
                   TimerEvents::Callback(this,
                                         [object] {
                                           if (GameObject* o = object.Get()) o->SetActive(false);
                                         }),
                   false);
  PlayCloseSound();
  SetInteractable(false);
}
