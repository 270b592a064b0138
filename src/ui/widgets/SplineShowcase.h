#pragma once
// SplineShowcase: a developer screen (scene "Splines", registered in builds other than
// release) that shows the spline graphics and the radar chart on sample content: an open
// spline drawn as a capped band, an enclosed spline filled with a rim and outlined by a
// band that follows the same spline, and an attribute polygon of five values over its
// reference outline with a marker on each corner. Tapping the shuffle button draws new
// values from the visual random sequence. No flow of the game loads its scene.

#include "ui/framework/UISystem.h"

class SplineShowcase : public UISystem {
 public:
  // The first values of the polygon (the last is the reference value).
  static constexpr float kFirstValues[] = {1.5f, 1.1f, 1.6f, 0.8f, 1.2f, 1.8f};

  static void Register();

 protected:
  void PostInit() override;

 private:
  void OnButtonShuffle();
};
