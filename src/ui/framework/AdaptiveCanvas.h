#pragma once
// Fits a canvas to the screen's aspect ratio. Scale keeps the whole reference layout on
// screen by matching the scaler to the tighter side, so the canvas grows along the
// other; Letterbox keeps the reference size and narrows the rendering camera's viewport
// to the reference ratio (bars above and below, or left and right); Mixed letterboxes
// screens wider than the reference and scales the others. Runs when its object is
// created (unless disabled) and again whenever the resulting size is read.

#include "platform/Component.h"

class AdaptiveCanvas : public Component {
 public:
  enum class Method { Scale = 0, Letterbox = 1, Mixed = 2 };

  bool disabled = false;
  Method method = Method::Scale;

  // The canvas size the adaptation gives, adapted afresh from the current screen.
  float canvasWidth();
  float canvasHeight();

  void Adapt();
  void AdaptScale();
  void AdaptLetterbox();

 protected:
  void Awake() override;

 private:
  // Reference and screen ratios (height over width); false when a size is degenerate.
  bool Ratios(float& reference, float& screen);

  float mCanvasWidth = 0.0f;
  float mCanvasHeight = 0.0f;
  bool mNarrowedViewport = false;  // this component letterboxed the camera
  bool mWarned = false;
};
