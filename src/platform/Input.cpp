#include "platform/Input.h"

void Input::InjectKeyPress(KeyCode key) {
  sQueuedDown.insert(key);
  sReleaseNext.insert(key);
}

void Input::BeginStep() {
  sDown.clear();
  sUp.clear();
  for (KeyCode k : sQueuedUp) {
    if (sHeld.erase(k)) sUp.insert(k);
  }
  for (KeyCode k : sQueuedDown) {
    if (sHeld.insert(k).second) sDown.insert(k);
  }
  sQueuedDown.clear();
  sQueuedUp.clear();
  // Presses injected as a whole go up at the following step.
  sQueuedUp.swap(sReleaseNext);
}

void Input::Reset() {
  sHeld.clear();
  sDown.clear();
  sUp.clear();
  sQueuedDown.clear();
  sQueuedUp.clear();
  sReleaseNext.clear();
}
