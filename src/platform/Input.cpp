#include "platform/Input.h"

void Input::InjectKeyPress(KeyCode key) {
  mQueuedDown.insert(key);
  mReleaseNext.insert(key);
}

void Input::BeginStep() {
  mDown.clear();
  mUp.clear();
  for (KeyCode k : mQueuedUp) {
    if (mHeld.erase(k)) mUp.insert(k);
  }
  for (KeyCode k : mQueuedDown) {
    if (mHeld.insert(k).second) mDown.insert(k);
  }
  mQueuedDown.clear();
  mQueuedUp.clear();
  // Presses injected as a whole go up at the following step.
  mQueuedUp.swap(mReleaseNext);
  mInputString = std::move(mQueuedText);
  mQueuedText.clear();
}

void Input::Reset() {
  mHeld.clear();
  mDown.clear();
  mUp.clear();
  mQueuedDown.clear();
  mQueuedUp.clear();
  mReleaseNext.clear();
  mInputString.clear();
  mQueuedText.clear();
}
