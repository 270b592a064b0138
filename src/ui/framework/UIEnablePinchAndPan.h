#pragma once
// UIEnablePinchAndPan: on a content rect (a map viewer's), lets the player drag it and
// snaps it back so that the boundary (boundaryRect, else the content itself) covers
// the viewport. The content eases towards a drag target at `dampen` per second while
// dragging and `resetDampen` otherwise, on scaled time. The end of a drag, or
// LimitWithinBounds, clamps the target on the next frame: the boundary's left edge
// (then its right edge, which wins when both lie inside) to the viewport's, and the
// bottom (then the top) edge likewise. The viewport's pivot is taken at its centre.

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/PointerEventData.h"
#include "platform/Ref.h"

class RectTransform;

class UIEnablePinchAndPan : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> viewport;
  Ref<RectTransform> boundaryRect;
  float dampen = 10.0f;
  float resetDampen = 3.0f;

  // Puts the content at the anchored position at once and makes it the drag target, so
  // that the content stays there (a map viewer centring on a zone).
  void MoveContentTo(glm::vec2 anchoredPosition);
  // Clamps the drag target on the next frame (once).
  void LimitWithinBounds() { mNextFrameLimitWithinBounds = true; }
  bool panning() const { return mPanning; }
  glm::vec2 dragTarget() const { return mDragTarget; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ClampTarget();

  bool mPanning = false;
  Ref<RectTransform> mBoundary;
  Ref<RectTransform> mCachedTransform;
  glm::vec2 mDragTarget{0.0f};
  glm::vec2 mOffset{0.0f};
  bool mNextFrameLimitWithinBounds = false;
};
