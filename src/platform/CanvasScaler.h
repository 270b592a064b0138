#pragma once
// Scales a root canvas so that a reference resolution fits the screen: the factor is
// the screen-to-reference ratio of the width (match 0), of the height (match 1), or a
// logarithmic blend between them.

#include <glm/vec2.hpp>

#include "platform/Component.h"

class CanvasScaler : public Component {
 public:
  const glm::vec2& referenceResolution() const { return mReferenceResolution; }
  void SetReferenceResolution(glm::vec2 r) { mReferenceResolution = r; }
  float matchWidthOrHeight() const { return mMatch; }
  void SetMatchWidthOrHeight(float match) { mMatch = match; }

  // The factor for a screen of the given size in pixels.
  float ScaleFactorFor(glm::vec2 screen) const;

 private:
  glm::vec2 mReferenceResolution{1920.0f, 1080.0f};
  float mMatch = 0.0f;
};
