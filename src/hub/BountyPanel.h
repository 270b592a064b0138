#pragma once
// BountyPanel: the base of the bounty board's four panels (level, refresh, dispatch,
// dispatch all), children of the board's scene that stay hidden until the board opens
// them. Opening shows the panel, refreshes it, sets the animator trigger "TransitionIn",
// plays the open sound and makes it interactable; closing sets "TransitionOut", plays
// the close sound, makes it not interactable and hides the object 0.5 s of game time
// later. A panel reopened within that half second stays shown. Main thread only.

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"

class Animator;

class BountyPanel : public UIModule {
 public:
  static constexpr float kHideDelay = 0.5f;

  void TransitionIn() override;
  void TransitionOut() override;
  // Shown and not closing.
  bool IsOpen() const;
  virtual void Refresh() = 0;

 protected:
  void PostInit() override { Refresh(); }
  Animator* animator();

 private:
  Routine HideLater();

  bool mClosing = false;
  RoutineHandle mHide;
};
