#pragma once
// Pulses an alpha by a sine-noise profile over scaled time: alpha = (noise x
// amplitudeScale + baseAlpha) x the external scale, written to the object's canvas
// group, else its graphic. The external scale is what alpha tweens fade.

#include <memory>

#include "core/SinNoiseProfile.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class CanvasGroup;
class Graphic;

class UIDynamicAlpha : public Component {
 public:
  float baseAlpha = 0.0f;
  std::shared_ptr<SinNoiseProfile> profile;  // a default profile is made when none is set
  bool randomOffset = true;                  // adds a random start time of 0 to 999 s
  float offset = 0.0f;
  float frequencyScale = 1.0f;
  float amplitudeScale = 0.8f;

  float scale() const { return mAmplitudeScaleExternal; }
  void SetScale(float value) { mAmplitudeScaleExternal = value; }
  float timer() const { return mTimer; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void WriteAlpha();

  Ref<CanvasGroup> mTargetCanvasGroup;  // same object, found when enabled
  Ref<Graphic> mTargetGraphic;
  float mTimer = 0.0f;
  float mAmplitudeScaleExternal = 1.0f;
};
