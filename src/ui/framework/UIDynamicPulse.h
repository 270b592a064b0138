#pragma once
// UIDynamicPulse: the sine-noise pulse that UIDynamicAlpha and UIDynamicScale write to
// their targets. The value is (noise x amplitudeScale + base) x the external scale,
// the noise read from the profile at the timer x frequencyScale; the timer runs on
// scaled time from offset (plus a random start of 0 to 999 s with randomOffset), set
// again each time the component is enabled. A derived class names its base value and
// writes the value where it belongs.

#include <memory>

#include "core/SinNoiseProfile.h"
#include "platform/Component.h"

class UIDynamicPulse : public Component {
 public:
  std::shared_ptr<SinNoiseProfile> profile;  // a default profile is made when none is set
  bool randomOffset = true;                  // adds a random start time of 0 to 999 s
  float offset = 0.0f;
  float frequencyScale = 1.0f;
  float amplitudeScale;

  float scale() const { return mAmplitudeScaleExternal; }
  void SetScale(float value) { mAmplitudeScaleExternal = value; }
  float timer() const { return mTimer; }

 protected:
  explicit UIDynamicPulse(float defaultAmplitudeScale) : amplitudeScale(defaultAmplitudeScale) {}

  void OnEnable() override;
  void Update() override;

  // The value now, around base.
  float Pulse(float base);
  // Writes the value now to the target.
  virtual void Write() = 0;

 private:
  float mTimer = 0.0f;
  float mAmplitudeScaleExternal = 1.0f;
};
