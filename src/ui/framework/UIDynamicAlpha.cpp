/*
 * Picks the alpha's target on enable, then writes each pulse to it: the canvas group, else the
 * graphic, else nothing.
 */
#include "ui/framework/UIDynamicAlpha.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"

void UIDynamicAlpha::OnEnable() {
  mTargetCanvasGroup = gameObject().GetComponent<CanvasGroup>();
  mTargetGraphic = mTargetCanvasGroup ? nullptr : gameObject().GetComponent<Graphic>();
  // The base writes at once, so the target must be found before this call.
  UIDynamicPulse::OnEnable();
}

void UIDynamicAlpha::Write() {
  const float alpha = Pulse(baseAlpha);
  if (mTargetCanvasGroup) {
    mTargetCanvasGroup->SetAlpha(alpha);
  } else if (mTargetGraphic) {
    glm::vec4 c = mTargetGraphic->color();
    c.w = alpha;
    mTargetGraphic->SetColor(c);
  }
}
