#pragma once
// AnimationShowcase: a developer screen (scene "Animations", registered in builds other
// than release) that plays the animators one after another on sample content, so that a
// screenshot run can record them frame by frame: the banner carousel filled (one entry
// locked), dragged past the locked entry and released, then tapped to another entry;
// a reward grid entering in order and later stamping back in after a fade; a rolling
// number, a slider run-up with chest marks, a sprite-sheet flip-book and a badge shown
// after a delay. The drag and the tap are routed pointer events, as a player's. No flow
// of the game loads its scene.

#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class AnimationShowcase : public UISystem {
 public:
  // Seconds after the scene starts at which each part begins.
  static constexpr float kFillAt = 0.3f;
  static constexpr float kDragAt = 3.0f;
  static constexpr float kTapAt = 5.0f;
  static constexpr float kRefillAt = 6.5f;

  static void Register();

 protected:
  void PostInit() override;

 private:
  void Fill();
  Routine Sequence();
};
