/*
 * Turns the UV rectangle a raw image shows into a local position and moves its object there each
 * LateUpdate. Awake records the starting local position, and ReevaluateOffset measures the offset
 * from that record, so it needs Awake to have run; before that the record is zero.
 */
#include "platform/ImageRectToPositionConstraint.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void ImageRectToPositionConstraint::Awake() { mStableLocation = transform().localPosition(); }

glm::vec3 ImageRectToPositionConstraint::ImagePoint(const glm::vec4& uvRect) const {
  const RawImage* image = target.Get();
  const RectTransform* rect = image ? image->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rect) return glm::vec3(0.0f);
  const UIRect bounds = rect->rect();
  // uvRect holds x, y, width, height, so (u, v) is its centre: x 0.5 and width 0.5 give u = 0.75,
  // which in a rectangle 200 wide lies 50 left of its centre.
  const float u = uvRect.x + 0.5f * uvRect.z;
  const float v = uvRect.y + 0.5f * uvRect.w;
  const glm::vec2 centre = bounds.center();
  return {(0.5f - u) * bounds.width + centre.x, (0.5f - v) * bounds.height + centre.y, 0.0f};
}

void ImageRectToPositionConstraint::ReevaluateOffset(const glm::vec4& uvRect) {
  offset = mStableLocation - ImagePoint(uvRect);
}

void ImageRectToPositionConstraint::LateUpdate() {
  const RawImage* image = target.Get();
  // Without an image the object stays put; ImagePoint's zero would otherwise pull it to the bare
  // offset.
  if (!image) return;
  const glm::vec3 goal = ImagePoint(image->uvRect()) + offset;
  Transform& self = transform();
  if (instantaneous) {
    self.SetLocalPosition(goal);
    return;
  }
  // The clamp stops a long frame from overshooting: at spring 10, 0.02 s covers 0.2 of the
  // remaining way, while 0.25 s gives 2.5, cut to 1, and lands on the goal.
  const float f = std::clamp(Time::deltaTime() * spring, 0.0f, 1.0f);
  const glm::vec3 now = self.localPosition();
  self.SetLocalPosition(now + (goal - now) * f);
}

void ImageRectToPositionConstraint::Register() {
  ComponentRegistry::Register<ImageRectToPositionConstraint>("ImageRectToPositionConstraint")
      .Property("target", &ImageRectToPositionConstraint::target)
      .Property("spring", &ImageRectToPositionConstraint::spring)
      .Property("instantaneous", &ImageRectToPositionConstraint::instantaneous)
      .Property("offset", &ImageRectToPositionConstraint::offset);
}
