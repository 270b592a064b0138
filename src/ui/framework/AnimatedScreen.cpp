/*
 * Only sets animator triggers; it neither waits for the animation to finish nor hides the object
 * itself.
 */
#include "ui/framework/AnimatedScreen.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

Animator* AnimatedScreen::animator() const { return gameObject().GetComponent<Animator>(); }

void AnimatedScreen::TransitionIn() {
  if (Animator* a = animator()) a->SetTrigger("TransitionIn");
}

void AnimatedScreen::TransitionOut() {
  if (Animator* a = animator()) a->SetTrigger("TransitionOut");
}
