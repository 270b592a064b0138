#pragma once
// A window's SDL events as the input the next step routes: the mouse's buttons (left,
// right, middle, each carried on its events) and its motion are pointer 0, fingers are pointers 1 and up (the finger's
// slot among those touching, plus one), at window pixels with the origin at the lower-left (the screen's pixels); keys
// go down and up through Input, Backspace and Return also typing "\b" and "\n" as Input reads them; typed text is
// injected as it is. Motions between two other events are merged into the last one, so a busy mouse costs one pointer
// move per step. A key that goes down and up within one pump still lasts a step.

#include <array>
#include <cstdint>

#include <SDL2/SDL_events.h>

#include "platform/Input.h"

namespace render {

class SdlInput {
 public:
  static constexpr int kMaxFingers = 10;

  // The key a window key stands for; KeyCode::None when the game has none for it.
  static KeyCode KeyFor(SDL_Keycode key);

  // One event; the window's size in pixels flips y.
  void Handle(const SDL_Event& event, int windowWidth, int windowHeight);
  // The end of a pump: the pending motion is injected.
  void Flush();

 private:
  void FlushMove();
  int FingerSlot(int64_t fingerId, bool claim);

  bool mMovePending = false;
  float mMoveX = 0.0f, mMoveY = 0.0f;
  std::array<int64_t, kMaxFingers> mFingers{};
  std::array<bool, kMaxFingers> mFingerDown{};
  // Keys that went down in this pump (a set of few: a pump holds a handful of keys).
  std::array<KeyCode, 16> mDownThisPump{};
  int mDownThisPumpCount = 0;
  // The Control keys held (bit 1 left, bit 2 right), from this window's key events.
  unsigned mControlsHeld = 0;
};

}  // namespace render
