/*
 * Runs a timer that restarts on enable, and has the derived class write the resulting noise value
 * each frame.
 */
#include "ui/framework/UIDynamicPulse.h"

#include "platform/Random.h"
#include "platform/Time.h"

void UIDynamicPulse::OnEnable() {
  mTimer = offset;
  if (randomOffset) mTimer += Random::Range(0.0f, 999.0f);
  Write();
}

void UIDynamicPulse::Update() {
  mTimer += Time::deltaTime();
  Write();
}

float UIDynamicPulse::Pulse(float base) {
  if (!profile) profile = std::make_shared<SinNoiseProfile>();
  const float n = profile->Evaluate(mTimer * frequencyScale);
  // The external scale multiplies base too, so 0 brings the whole value to 0.
  return (n * amplitudeScale + base) * mAmplitudeScaleExternal;
}
