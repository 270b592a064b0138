#pragma once
// The keyboard as the game reads it each step: keys held, and keys that went down or
// up this step ("down" and "up" last one step), and the text typed this step. Headless:
// keys and text are injected, and take effect at the next step's UI phase.

#include <set>
#include <string>
#include <string_view>

enum class KeyCode {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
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

  // Starts a new step's snapshot from the queued keys (called by the event system).
  static void BeginStep();
  static void Reset();

 private:
  // Ordered sets: nothing observable depends on hash order.
  static inline std::set<KeyCode> mHeld, mDown, mUp, mQueuedDown, mQueuedUp, mReleaseNext;
  static inline std::string mInputString, mQueuedText;
};
