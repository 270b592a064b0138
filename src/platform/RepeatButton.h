#pragma once
// A button that steps while it is held: pressing it fires one step at once (so a tap is
// one step); holding it on fires further steps after the press delay, their intervals
// shrinking from twice the repeat interval toward 1 / repeatRate. Releasing the pointer,
// leaving the button, disabling it or making it not interactable ends the hold. Time
// runs on the unscaled clock, so a hold works while the game is paused.

#include "platform/PointerEventData.h"
#include "platform/Selectable.h"
#include "platform/UIEvent.h"

class RepeatButton : public Selectable, public IPointerExitHandler {
 public:
  UIEvent<>& onStep() { return mOnStep; }

  float pressDelay() const { return mPressDelay; }
  void SetPressDelay(float seconds) { mPressDelay = seconds > 0.0f ? seconds : 0.0f; }
  float repeatRate() const { return mRepeatRate; }
  // Steps per second the hold approaches; at least one step every 10 s.
  void SetRepeatRate(float perSecond) { mRepeatRate = perSecond > 0.1f ? perSecond : 0.1f; }
  bool held() const { return mHeld; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void Update() override;
  void OnDisable() override;

 private:
  UIEvent<> mOnStep;
  float mPressDelay = 0.2f;
  float mRepeatRate = 5.0f;
  bool mHeld = false;
  int mPointerId = 0;
  float mUntilNext = 0.0f;
  float mInterval = 0.0f;
};
