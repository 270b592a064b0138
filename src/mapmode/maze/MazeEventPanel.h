#pragma once
// MazeEventPanel: the base of the event info's two panels (shop and enemy): shown with
// its open sound and made interactable; hidden 0.5 s of unscaled time after its close
// sound, not interactable from the start of it. Main thread only.

#include "platform/Routine.h"
#include "ui/framework/UIModule.h"

class MazeEventPanel : public UIModule {
 public:
  static constexpr float transitionOutDelay = 0.5f;

  void TransitionIn() override;
  void TransitionOut() override;

 private:
  Routine DeactivateLater();
};
