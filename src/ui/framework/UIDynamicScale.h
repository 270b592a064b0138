#pragma once
// Pulses the object's local scale by a sine-noise profile over scaled time:
// s = (noise x amplitudeScale + baseValue) x the external scale, on all three axes.

#include <memory>

#include "core/SinNoiseProfile.h"
#include "platform/Component.h"

class UIDynamicScale : public Component {
 public:
  float baseValue = 0.0f;
  std::shared_ptr<SinNoiseProfile> profile;  // a default profile is made when none is set
  bool randomOffset = true;                  // adds a random start time of 0 to 999 s
  float offset = 0.0f;
  float frequencyScale = 1.0f;
  float amplitudeScale = 1.0f;

  float scale() const { return mAmplitudeScaleExternal; }
  void SetScale(float value) { mAmplitudeScaleExternal = value; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void WriteScale();

  float mTimer = 0.0f;
  float mAmplitudeScaleExternal = 1.0f;
};
