#include "heroes/advancement/GemScreen.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"

void GemScreen::InitWindow() {
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* guide = root.GetComponentAt<Button>("Window/ButtonGuide"))
    guide->onClick().AddListener(Ref<Object>(this), [] {});
}

void GemScreen::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void GemScreen::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void GemScreen::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}
