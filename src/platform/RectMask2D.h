#pragma once
// Clips the drawing and the pointer hits of its subtree (its own object included) to its
// rectangle. Nested ones intersect. The renderer asks ClipRectFor for a graphic's clip;
// the event system asks MasksAllowHit, which also honours every Mask above.

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/RectTransform.h"

class RectMask2D : public Component {
 public:
  // Its RectTransform's rectangle in canvas space; empty without one.
  UIRect canvasRect() const;

  // The intersection of the canvas rectangles of every active and enabled RectMask2D on
  // the object and above it, up to its root canvas; false when none clips it. An empty
  // intersection has zero width or height.
  static bool ClipRectFor(const GameObject& object, UIRect& out);
  // Whether a pointer at the canvas point may hit the object: inside the rectangle of
  // every active and enabled RectMask2D and Mask on it and above it. A mask with an
  // empty rectangle lets nothing through.
  static bool MasksAllowHit(const GameObject& object, glm::vec2 canvasPoint);
};
