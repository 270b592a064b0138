/*
 * Eases an object toward targetPoint and, on arrival, swaps that target between toPoint and
 * fromPoint. The sign of direct tells the way (1 out, -1 back) and so picks the speed. Start lays
 * the path out again from the offset and the position at that moment.
 */
#include "render/SwipeEffectComponent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

// A widget's place in its parent is its anchored position; any other object's is its
// transform's local position.
glm::vec3 SwipeLocalPosition(const GameObject& o) {
  if (const RectTransform* rt = o.GetComponent<RectTransform>()) return glm::vec3(rt->anchoredPosition(), 0.0f);
  return o.transform().localPosition();
}

void SwipeSetLocalPosition(GameObject& o, glm::vec3 p) {
  if (RectTransform* rt = o.GetComponent<RectTransform>()) rt->SetAnchoredPosition(glm::vec2(p));
  else o.transform().SetLocalPosition(p);
}

}  // namespace

void SwipeEffectComponent::SetOffset(glm::vec3 value) {
  // Too short an offset only stops the motion; the stored points and offset stay.
  if (glm::length(value) < 0.01f) {
    move = false;
    return;
  }
  offset = value;
  fromPoint = SwipeLocalPosition(gameObject());
  toPoint = targetPoint = fromPoint + value;
  direct = 1;
  move = true;
}

void SwipeEffectComponent::SetFromAndEndPostion(glm::vec3 from, glm::vec3 to) {
  SwipeSetLocalPosition(gameObject(), from);
  fromPoint = from;
  toPoint = to;
  // Start rebuilds the path from this offset, so points given before it still count.
  offset = to - from;
  targetPoint = to;
  direct = 1;
}

void SwipeEffectComponent::Start() {
  SetOffset(offset);
  targetPoint = toPoint;
  direct = 1;
}

void SwipeEffectComponent::Update() {
  if (!move) return;
  const float rate = direct == 1 ? speed : comebackSpeed;
  // Capped at 1 so a long frame lands on the target, not past it: speed 10 over 0.2 s gives 2, cut
  // to 1.
  const float f = std::clamp(rate * Time::deltaTime(), 0.0f, 1.0f);
  const glm::vec3 p = SwipeLocalPosition(gameObject());
  const glm::vec3 next = p + (targetPoint - p) * f;
  SwipeSetLocalPosition(gameObject(), next);
  // Steps shrink with the distance left, so coming within 0.1 counts as arrival.
  if (glm::distance(next, targetPoint) < 0.1f) {
    if (direct == 1) {
      direct = -1;
      targetPoint = fromPoint;
    } else if (direct == -1) {
      direct = 1;
      targetPoint = toPoint;
    }
  }
}

void SwipeEffectComponent::Register() {
  ComponentRegistry::Register<SwipeEffectComponent>("SwipeEffectComponent")
      .Property("offset", &SwipeEffectComponent::offset)
      .Property("speed", &SwipeEffectComponent::speed)
      .Property("comebackSpeed", &SwipeEffectComponent::comebackSpeed);
}
