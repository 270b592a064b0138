#include "platform/CanvasScaler.h"

#include <cmath>

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
  if (mReferenceResolution.x <= 0.0f || mReferenceResolution.y <= 0.0f) return 1.0f;
  // Blend in log space so that a match of 0.5 treats a doubled width and a halved
  // height as cancelling out.
  float w = std::log2(screen.x / mReferenceResolution.x);
  float h = std::log2(screen.y / mReferenceResolution.y);
  return std::exp2(w + (h - w) * mMatch);
}
