#include "ui/framework/UIDynamicAlpha.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Random.h"
#include "platform/Time.h"

void UIDynamicAlpha::OnEnable() {
  mTargetCanvasGroup = gameObject().GetComponent<CanvasGroup>();
  mTargetGraphic = mTargetCanvasGroup ? nullptr : gameObject().GetComponent<Graphic>();
  mTimer = offset;
  if (randomOffset) mTimer += Random::Range(0.0f, 999.0f);
  WriteAlpha();
}

void UIDynamicAlpha::Update() {
  mTimer += Time::deltaTime();
  WriteAlpha();
}

void UIDynamicAlpha::WriteAlpha() {
  if (!profile) profile = std::make_shared<SinNoiseProfile>();
  const float n = profile->Evaluate(mTimer * frequencyScale);
  const float alpha = (n * amplitudeScale + baseAlpha) * mAmplitudeScaleExternal;
  if (mTargetCanvasGroup) {
    mTargetCanvasGroup->SetAlpha(alpha);
  } else if (mTargetGraphic) {
    glm::vec4 c = mTargetGraphic->color();
    c.w = alpha;
    mTargetGraphic->SetColor(c);
  }
}
