/*
 * Switches a panel's object on directly and off through a delayed routine.
 */
#include "mapmode/maze/MazeEventPanel.h"

#include "platform/GameObject.h"

void MazeEventPanel::TransitionIn() {
  gameObject().SetActive(true);
  PlayOpenSound();
  SetInteractable(true);
}

void MazeEventPanel::TransitionOut() {
  PlayCloseSound();
  SetInteractable(false);
  // A panel inactive in the hierarchy starts no routine, so its own active flag stays as it is.
  if (gameObject().activeInHierarchy()) StartRoutine(DeactivateLater());
}

Routine MazeEventPanel::DeactivateLater() {
  co_await WaitSecondsRealtime(transitionOutDelay);
  gameObject().SetActive(false);
}
