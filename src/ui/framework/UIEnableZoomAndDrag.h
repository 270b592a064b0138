#pragma once
// UIEnableZoomAndDrag: polls the pointers each frame (scaled time) to drag a target
// rect with inertia and zoom it with two fingers around their midpoint. A drag starts
// when one pointer is held inside `boundary`; the motion follows the finger at `damp`
// per second and dies away at `stopDamp` after release, so the target glides on, but
// its edges never move inside the boundary. Two moving fingers zoom by `scaleSpeed`
// per screen width of spread, the scale kept within minScale..maxScale; a zoom
// suspends the drag and the clamping. The first zoom frame only measures.

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class RectTransform;

class UIEnableZoomAndDrag : public Component {
 public:
  Ref<RectTransform> boundary;
  Ref<RectTransform> target;
  float damp = 30.0f;
  float stopDamp = 3.0f;
  float scaleSpeed = 3.0f;
  float minScale = 0.5f;
  float maxScale = 2.0f;

  bool dragging() const { return mDraging; }
  bool zooming() const { return mZooming; }

  static void Register();

 protected:
  void Update() override;

 private:
  void UpdateDrag(RectTransform& boundaryRect);
  void UpdateZoom(RectTransform& targetRect);
  glm::vec2 ClampedDelta(glm::vec2 delta, RectTransform& boundaryRect, RectTransform& targetRect) const;

  bool mDraging = false;
  glm::vec2 mLastPosition{0.0f};
  glm::vec2 mDeltaTarget{0.0f};
  glm::vec2 mDeltaPosition{0.0f};
  bool mZooming = false;
  float mLastDistance = 0.0f;
  float mDeltaScale = 0.0f;
  glm::vec2 mZoomPivot{0.0f};
};
