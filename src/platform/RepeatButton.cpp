/*
 * Fires mOnStep on press and then from a countdown in Update, all of it gated by mHeld and tied to
 * the one pointer that started the hold.
 */
#include "platform/RepeatButton.h"

#include "platform/Time.h"

void RepeatButton::OnPointerDown(PointerEventData& data) {
  if (mHeld || !IsInteractable()) return;
  mHeld = true;
  mPointerId = data.pointerId;
  mUntilNext = mPressDelay;
  mInterval = 2.0f / mRepeatRate;
  mOnStep.Invoke();
}

void RepeatButton::OnPointerUp(PointerEventData& data) {
  if (data.pointerId == mPointerId) mHeld = false;
}

void RepeatButton::OnPointerExit(PointerEventData& data) {
  if (data.pointerId == mPointerId) mHeld = false;
}

void RepeatButton::OnDisable() { mHeld = false; }

void RepeatButton::Update() {
  if (!mHeld) return;
  if (!IsInteractable()) {
    mHeld = false;
    return;
  }
  mUntilNext -= Time::unscaledDeltaTime();
  // A long frame may owe several steps; each one waits its own, shorter interval.
  while (mHeld && mUntilNext <= 0.0f && IsInteractable()) {
    mOnStep.Invoke();
    const float target = 1.0f / mRepeatRate;
    // Adding to the countdown instead of assigning it keeps the overshoot of a late frame; at rate
    // 5 the waits after the press delay are 0.4, 0.3, 0.25 s and so on.
    mUntilNext += mInterval;
    mInterval = target + (mInterval - target) * 0.5f;
  }
}
