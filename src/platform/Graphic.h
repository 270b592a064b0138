#pragma once
// Base of the drawn widgets (image, raw image, text): a colour and whether it takes
// pointer hits. Nothing is drawn; the event system hit-tests graphics against their
// rectangles and a screen dump asks whether they show.

#include <glm/vec4.hpp>

#include "platform/Component.h"

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  const glm::vec4& color() const { return mColor; }
  void SetColor(const glm::vec4& c) { mColor = c; }
  bool raycastTarget() const { return mRaycastTarget; }
  void SetRaycastTarget(bool value) { mRaycastTarget = value; }

  // The nearest canvas above or on this object, enabled or not; null when none.
  Canvas* canvas() const;
  RectTransform* rectTransform() const;
  // Whether it would show: active and enabled, under an enabled canvas, with colour
  // alpha times the groups' alpha above zero.
  bool IsDrawn() const;

 private:
  glm::vec4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool mRaycastTarget = true;
};
