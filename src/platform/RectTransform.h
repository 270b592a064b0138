#pragma once
// The rectangle of a canvas widget: anchors (fractions of the parent's rectangle),
// pivot (fraction of its own), the pivot's offset from the anchor point and the size
// beyond the anchors' span. Headless layout: rectangles are computed on demand from
// the parent's rectangle, exactly, with the transform's local scale applied and
// rotation ignored (rectangles, hits and clips stay upright); only drawing turns a
// graphic by its rotations (CanvasDrawPlacement). A root screen-space canvas's rectangle is the canvas size,
// centred on (0, 0); a world-space one uses its own size.
//
// "Canvas space" below is the space of the root canvas: canvas units, (0, 0) at the
// canvas centre, y up.

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "platform/Component.h"

struct UIRect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a tap on a shared edge hits the topmost of both.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const UIRect&, const UIRect&) = default;
};

class Canvas;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  const glm::vec2& anchorMin() const { return mAnchorMin; }
  const glm::vec2& anchorMax() const { return mAnchorMax; }
  const glm::vec2& pivot() const { return mPivot; }
  const glm::vec2& anchoredPosition() const { return mAnchoredPosition; }
  const glm::vec2& sizeDelta() const { return mSizeDelta; }
  void SetAnchorMin(glm::vec2 v) { mAnchorMin = v; }
  void SetAnchorMax(glm::vec2 v) { mAnchorMax = v; }
  void SetPivot(glm::vec2 v) { mPivot = v; }
  void SetAnchoredPosition(glm::vec2 v) { mAnchoredPosition = v; }
  void SetSizeDelta(glm::vec2 v) { mSizeDelta = v; }

  // The rectangle in its own space: the pivot at (0, 0).
  UIRect rect() const;
  // Sets the size along one axis keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Where the rectangle's own space sits in canvas space: a point p of rect() space is
  // the canvas point pivot + scale * p (the renderer places meshes so).
  struct Placement {
    glm::vec2 pivot;  // canvas space
    glm::vec2 scale;  // accumulated local scale
  };
  Placement CanvasPlacement() const { return Place(); }
  // Where the renderer draws the rectangle's own space: a point p of rect() space is the
  // canvas point pivot + linear * p, linear being every local rotation and scale from the
  // root canvas down (a rotation's turn out of the canvas plane foreshortens, as seen
  // straight on). The pivot is where CanvasPlacement puts it when nothing above turns.
  struct DrawPlacement {
    glm::vec2 pivot;  // canvas space
    glm::mat2 linear;
  };
  DrawPlacement CanvasDrawPlacement() const;
  // The rectangle's pivot, and its rectangle, in canvas space (see the top).
  glm::vec2 CanvasPivot() const;
  UIRect CanvasRect() const;
  // Corners in canvas space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(glm::vec2 (&corners)[4]) const;

  // The parent's rectangle, or null for a root rectangle.
  RectTransform* parentRect() const;
  // The outermost canvas above or on this object, or null.
  Canvas* rootCanvas() const;

 private:
  Placement Place() const;
  bool IsRootCanvas() const;

  glm::vec2 mAnchorMin{0.5f, 0.5f};
  glm::vec2 mAnchorMax{0.5f, 0.5f};
  glm::vec2 mPivot{0.5f, 0.5f};
  glm::vec2 mAnchoredPosition{0.0f, 0.0f};
  glm::vec2 mSizeDelta{100.0f, 100.0f};
};
