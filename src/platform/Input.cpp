/*
 * Holds one step's view of keys, typed text and pointers in static state. Injected keys and text
 * wait in queues until BeginStep moves them into what the getters read, so anything queued after
 * it shows at the following call. SetPointers has no queue and replaces the pointer state at once.
 * The two name functions search one shared table in opposite directions.
 */
#include "platform/Input.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace {

// Every key a scene or a script names, as KeyCode spells it.
const std::vector<std::pair<std::string, KeyCode>>& KeyNames() {
  // Built once, at the first lookup, then kept for the life of the program.
  static const std::vector<std::pair<std::string, KeyCode>> names = [] {
    std::vector<std::pair<std::string, KeyCode>> out = {
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"LeftBracket", KeyCode::LeftBracket},
        {"RightBracket", KeyCode::RightBracket},
        {"UpArrow", KeyCode::UpArrow},
        {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow},
        {"LeftArrow", KeyCode::LeftArrow},
        {"RightShift", KeyCode::RightShift},
        {"LeftShift", KeyCode::LeftShift},
        {"RightControl", KeyCode::RightControl},
        {"LeftControl", KeyCode::LeftControl},
    };
    // These loops rely on the enum's digits, letters and function keys being consecutive: Alpha0
    // is 48, so i = 7 pairs "Alpha7" with 55. Function keys count from 1, hence the - 1 below.
    for (int i = 0; i <= 9; ++i)
      out.emplace_back(fmt::format("Alpha{}", i), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
    for (int i = 0; i < 26; ++i)
      out.emplace_back(std::string(1, static_cast<char>('A' + i)),
                       static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
    for (int i = 1; i <= 12; ++i)
      out.emplace_back(fmt::format("F{}", i), static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i - 1));
    return out;
  }();
  return names;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
  for (const auto& [known, key] : KeyNames())
    if (known == name) return key;
  return KeyCode::None;
}

std::string KeyCodeName(KeyCode code) {
  for (const auto& [name, key] : KeyNames())
    if (key == code) return name;
  return "None";
}

void Input::InjectKeyPress(KeyCode key) {
  mQueuedDown.insert(key);
  // Held apart from mQueuedUp, because BeginStep would otherwise apply the release in the same
  // step as the press.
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
    // The index counts down over fingers only: with the mouse and fingers 1 and 2 polled,
    // GetFinger(1) skips the mouse, passes finger 1 and returns finger 2.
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
  // Ups are applied before downs, so a held key queued both ways reads as up, down and still held
  // in this step. A key that was not held reports no release.
  for (KeyCode k : mQueuedUp) {
    if (mHeld.erase(k)) mUp.insert(k);
  }
  for (KeyCode k : mQueuedDown) {
    // The insert fails for a key already held, so a repeated down does not report a second press.
    if (mHeld.insert(k).second) mDown.insert(k);
  }
  mQueuedDown.clear();
  // Must be empty before the swap below, which hands this set to mReleaseNext; leftover entries
  // would be released again a step later.
  mQueuedUp.clear();
  // Presses injected as a whole go up at the following step.
  mQueuedUp.swap(mReleaseNext);
  mInputString = std::move(mQueuedText);
  // A moved-from string has unspecified content, so it is emptied before new text is appended.
  mQueuedText.clear();
}

// Also drops what is queued, so nothing injected earlier reaches the next step, and held keys
// vanish without a key-up.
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
