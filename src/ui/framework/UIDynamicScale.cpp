#include "ui/framework/UIDynamicScale.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

void UIDynamicScale::OnEnable() {
  mTimer = offset;
  if (randomOffset) mTimer += Random::Range(0.0f, 999.0f);
  WriteScale();
}

void UIDynamicScale::Update() {
  mTimer += Time::deltaTime();
  WriteScale();
}

void UIDynamicScale::WriteScale() {
  if (!profile) profile = std::make_shared<SinNoiseProfile>();
  const float n = profile->Evaluate(mTimer * frequencyScale);
  const float s = (n * amplitudeScale + baseValue) * mAmplitudeScaleExternal;
  transform().SetLocalScale(glm::vec3(s, s, s));
}
