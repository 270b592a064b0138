#pragma once
// Pulses an alpha (UIDynamicPulse around baseAlpha), written to the object's canvas
// group, else its graphic. The external scale is what alpha tweens fade.

#include "platform/Ref.h"
#include "ui/framework/UIDynamicPulse.h"

class CanvasGroup;
class Graphic;

class UIDynamicAlpha : public UIDynamicPulse {
 public:
  UIDynamicAlpha() : UIDynamicPulse(0.8f) {}

  float baseAlpha = 0.0f;

 protected:
  void OnEnable() override;
  void Write() override;

 private:
  Ref<CanvasGroup> mTargetCanvasGroup;  // same object, found when enabled
  Ref<Graphic> mTargetGraphic;
};
