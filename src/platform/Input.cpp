#include "platform/Input.h"

#include <algorithm>
#include <utility>

void Input::InjectKeyPress(KeyCode key) {
  mQueuedDown.insert(key);
  mReleaseNext.insert(key);
}

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return {};
  return mTouches[static_cast<std::size_t>(index)];
}

int Input::fingerCount() {
  return static_cast<int>(
      std::count_if(mTouches.begin(), mTouches.end(), [](const Touch& t) { return t.fingerId != kMousePointerId; }));
}

Touch Input::GetFinger(int index) {
  if (index < 0) return {};
  for (const Touch& t : mTouches) {
    if (t.fingerId == kMousePointerId) continue;
    if (index-- == 0) return t;
  }
  return {};
}

void Input::SetPointers(std::vector<Touch> touches, bool anyHeld, glm::vec2 mousePosition, bool mouseDown,
                        bool mouseUp) {
  mTouches = std::move(touches);
  mAnyHeld = anyHeld;
  mMousePosition = mousePosition;
  mMouseDown = mouseDown;
  mMouseUp = mouseUp;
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
  mTouches.clear();
  mAnyHeld = false;
  mMouseDown = false;
  mMouseUp = false;
  mMousePosition = glm::vec2(0.0f);
  mAcceleration = glm::vec3(0.0f, 0.0f, -1.0f);
}
