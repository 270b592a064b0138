#pragma once
// MergePanel: the base of the panels the temple shows over its grid (the merge confirm
// and the merge result). Opening activates the panel, sets it up once and plays its
// "TransitionIn"; closing plays "TransitionOut" and deactivates it 0.5 s of game time
// later, unless it was opened again in the meantime. Main thread only.

#include <cstdint>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Animator;

class MergePanel : public UIModule {
 public:
  static constexpr float kCloseDelay = 0.5f;

  void TransitionIn() override;
  void TransitionOut() override;

 protected:
  // Finds the panel's widgets (once) and resets what each opening starts from.
  virtual void Initialize() = 0;

  Ref<Animator> mAnimator;

 private:
  int32_t mTransitionSerial = 0;  // counts the transitions, so a late close is dropped
};
