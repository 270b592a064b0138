/*
 * Runs a rising label whose pace follows the frame count, not elapsed time: start fixes the goal
 * from where the rect sits then, and updates close in on it until a flag starts the fade.
 */
#include "battle/presentation/FlyUpEffect.h"

#include <cmath>

#include <glm/common.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

void FlyUpEffect::Register() {
  ComponentRegistry::Register<FlyUpEffect>("FlyUpEffect")
      .Property("smoothTime", &FlyUpEffect::smoothTime)
      .Property("distance", &FlyUpEffect::distance);
}

void FlyUpEffect::Start() {
  mRectTransform = Ref<RectTransform>(gameObject().GetComponent<RectTransform>());
  textComponent = Ref<Text>(gameObject().GetComponent<Text>());
  if (RectTransform* rect = mRectTransform.Get()) targetPosition = rect->anchoredPosition() + glm::vec2(0.0f, distance);
}

void FlyUpEffect::Update() {
  RectTransform* rect = mRectTransform.Get();
  if (!rect) return;
  glm::vec2 position = rect->anchoredPosition();
  // With the defaults the remaining 350 units shrink by 5% a frame, falling below 70 on the 32nd
  // update.
  position.y = glm::mix(position.y, targetPosition.y, smoothTime);
  rect->SetAnchoredPosition(position);
  // The flag stays set, so destruction is scheduled only once.
  if (!end && std::fabs(targetPosition.y - position.y) < endShare * distance) {
    end = true;
    Object::Destroy(&gameObject(), lingerSeconds);
  }
  if (end) {
    if (Text* text = textComponent.Get()) {
      glm::vec4 colour = text->color();
      colour.w = glm::mix(colour.w, 0.0f, fadeFactor);
      text->SetColor(colour);
    }
  }
}
