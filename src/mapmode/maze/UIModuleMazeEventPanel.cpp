/*
 * Shows the panel at once but hides it after a delay, with input already off.
 */
#include "mapmode/maze/UIModuleMazeEventPanel.h"

#include "platform/GameObject.h"

void UIModuleMazeEventPanel::TransitionIn() {
  gameObject().SetActive(true);
  PlayOpenSound();
  SetInteractable(true);
}

void UIModuleMazeEventPanel::TransitionOut() {
  PlayCloseSound();
  SetInteractable(false);
  // The delay is only started on an object active in the hierarchy.
  if (gameObject().activeInHierarchy()) StartRoutine(DeactivateLater());
}

Routine UIModuleMazeEventPanel::DeactivateLater() {
  co_await WaitSecondsRealtime(transitionOutDelay);
  gameObject().SetActive(false);
}
