/*
 * Initialize looks up both targets before Begin takes its first reading, and reading and writing
 * prefer the canvas group in the same way, so the spring stays on one alpha.
 */
#include "ui/framework/BounceUIAlpha.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"

void BounceUIAlpha::Initialize() {
  mCanvasGroup = gameObject().GetComponent<CanvasGroup>();
  mGraphic = gameObject().GetComponent<Graphic>();
}

glm::vec3 BounceUIAlpha::CurrentValue() {
  if (mCanvasGroup) return glm::vec3(mCanvasGroup->alpha(), 0.0f, 0.0f);
  if (mGraphic) return glm::vec3(mGraphic->color().w, 0.0f, 0.0f);
  return glm::vec3(0.0f);
}

void BounceUIAlpha::Apply(const glm::vec3& value) {
  if (mCanvasGroup) {
    mCanvasGroup->SetAlpha(value.x);
  } else if (mGraphic) {
    // The colour is read afresh so that red, green and blue changed by others during the motion
    // are kept.
    glm::vec4 c = mGraphic->color();
    c.w = value.x;
    mGraphic->SetColor(c);
  }
}
