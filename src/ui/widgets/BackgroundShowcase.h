#pragma once
// BackgroundShowcase: a developer screen (scene "Backgrounds", registered in builds
// other than release) that shows the interface's rendering effects on sample content:
// a row of status icons with picture particles drifting over them and a title recoloured
// by a text gradient; after kPopupAt seconds a popup opens over it with a bokeh
// background (the screen behind, captured and blurred) that opens with its spring.
// The scene's camera carries the touch distortion, so taps ripple. No flow of the game
// loads its scene.

#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class BackgroundShowcase : public UISystem {
 public:
  static constexpr float kPopupAt = 0.5f;
  static void Register();

 protected:
  void PostInit() override;

 private:
  Routine OpenPopup();
};
