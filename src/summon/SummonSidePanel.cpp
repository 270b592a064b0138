/*
 * Runs the life of a side panel: one-time setup, entry and exit, with the content left to the
 * derived class through Build and Refresh.
 */
#include "summon/SummonSidePanel.h"

#include "core/ExtensionFunctions.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"

void SummonSidePanel::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  // Paths the panel lacks are skipped. The listeners call the virtual handlers, so a derived
  // override is what runs.
  for (const char* path : {"Background", "Window/ButtonClose", "Window/ButtonLayout/ButtonCancel"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* ok = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonOK"))
    ok->onClick().AddListener(Ref<Object>(this), [this] { OnButtonOK(); });
  Build(root);
}

void SummonSidePanel::TransitionIn() {
  gameObject().SetActive(true);
  Init();
  // Refresh relies on the widgets that Build found, so it follows Init.
  Refresh();
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  PlayOpenSound();
  SetInteractable(true);
}

void SummonSidePanel::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  // The object stays active for 0.5 seconds, leaving time for the exit animation.
  ExtensionFunctions::SetInactive(&gameObject(), kDeactivateDelay);
  PlayCloseSound();
  SetInteractable(false);
}
