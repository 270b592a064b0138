#include "gear/GearScreen.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

void GearScreen::FindAnimator() { mAnimator = Ref<Animator>(gameObject().GetComponent<Animator>()); }

void GearScreen::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void GearScreen::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

void GearScreen::LoadAdditiveScene(const char* sceneName) {
  (void)SceneManager::LoadScene(sceneName, LoadSceneMode::Additive);
}
