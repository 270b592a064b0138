#pragma once
// The keyboard as the game reads it each step: keys held, and keys that went down or
// up this step ("down" and "up" last one step), and the text typed this step. Headless:
// keys and text are injected, and take effect at the next step's UI phase.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

enum class KeyCode {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  LeftBracket = 91,
  RightBracket = 93,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  UpArrow = 273,
  DownArrow,
  RightArrow,
  LeftArrow,
  F1 = 282,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  RightShift = 303,
  LeftShift,
  RightControl,
  LeftControl,
};

// A key by the name KeyCode spells it ("Alpha1", "Space", "F2", "A"); None for a name
// that is no key. KeyCodeName is the reverse ("None" for a key without a name).
KeyCode KeyCodeFromName(std::string_view name);
std::string KeyCodeName(KeyCode code);

// One finger (or the mouse, pointer 0) as polled this step.
enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels
  glm::vec2 deltaPosition{0.0f};  // since the previous step
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetKey(KeyCode key) { return mHeld.contains(key); }
  static bool GetKeyDown(KeyCode key) { return mDown.contains(key); }
  static bool GetKeyUp(KeyCode key) { return mUp.contains(key); }
  static bool anyKeyDown() { return !mDown.empty(); }
  // The text typed this step, UTF-8: "\b" stands for a backspace, "\n" for return.
  static const std::string& inputString() { return mInputString; }

  // Queues a key going down or up for the next step.
  static void InjectKeyDown(KeyCode key) { mQueuedDown.insert(key); }
  static void InjectKeyUp(KeyCode key) { mQueuedUp.insert(key); }
  // Down at the next step, up at the one after.
  static void InjectKeyPress(KeyCode key);
  // Queues typed text for the next step (appended to what is queued already).
  static void InjectText(std::string_view text) { mQueuedText.append(text); }

  // Pointers, polled by widgets that read gestures themselves (ui/framework's zoom and
  // drag): the pointers held this step, and those lifted this step (phase Ended), in
  // pointer-id order. The event system writes them after routing the step's pointer
  // events. A press and release within one step reads as Ended.
  static int touchCount() { return static_cast<int>(mTouches.size()); }
  // The touch at an index; a default touch outside 0..touchCount-1.
  static Touch GetTouch(int index);
  // Whether a pointer is held (button 0; other buttons are never held), and where the
  // lowest-id held pointer is (else where a pointer was last seen).
  static bool GetMouseButton(int button) { return button == 0 && mAnyHeld; }
  static glm::vec2 mousePosition() { return mMousePosition; }
  // The mouse is pointer 0 (the desktop runner's left button); fingers are pointers from
  // 1. Button 0 went down, or up, in this step's events (both for a click within one
  // step). Map modes' touch control reads these and the fingers apart.
  static constexpr int kMousePointerId = 0;
  static bool GetMouseButtonDown(int button) { return button == 0 && mMouseDown; }
  static bool GetMouseButtonUp(int button) { return button == 0 && mMouseUp; }
  // The polled touches of the fingers alone (every pointer but the mouse), in id order;
  // a default touch outside 0..fingerCount-1.
  static int fingerCount();
  static Touch GetFinger(int index);
  // Written by the event system at each step.
  static void SetPointers(std::vector<Touch> touches, bool anyHeld, glm::vec2 mousePosition, bool mouseDown = false,
                          bool mouseUp = false);

  // The device's acceleration in g (a device lying flat face up reads (0, 0, -1)), for
  // ui/framework's device tilt. Headless: injected, kept until changed.
  static glm::vec3 acceleration() { return mAcceleration; }
  static void SetAcceleration(glm::vec3 value) { mAcceleration = value; }

  // Starts a new step's snapshot from the queued keys (called by the event system).
  static void BeginStep();
  static void Reset();

 private:
  // Ordered sets: nothing observable depends on hash order.
  static inline std::set<KeyCode> mHeld, mDown, mUp, mQueuedDown, mQueuedUp, mReleaseNext;
  static inline std::string mInputString, mQueuedText;
  static inline std::vector<Touch> mTouches;
  static inline bool mAnyHeld = false;
  static inline bool mMouseDown = false;
  static inline bool mMouseUp = false;
  static inline glm::vec2 mMousePosition{0.0f};
  static inline glm::vec3 mAcceleration{0.0f, 0.0f, -1.0f};
};
