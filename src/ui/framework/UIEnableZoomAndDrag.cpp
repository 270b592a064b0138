/*
 * Reads the pointers itself each frame and turns them into a movement and a scale step for the
 * target. Update first lets UpdateDrag and UpdateZoom refresh the shared state, then eases and
 * applies the movement, and applies the scale step last. The order matters: whether the movement
 * is clamped depends on the mZooming value that UpdateZoom has just set.
 */
#include "ui/framework/UIEnableZoomAndDrag.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "ui/framework/UIStatics.h"

namespace {

// Bounds tested in this order, so an empty range (max below min) gives max above min.
float ClampOrdered(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// The rect's lower-left and upper-right corners in screen pixels; false without a canvas.
bool ScreenCorners(const RectTransform& rect, glm::vec2& lowerLeft, glm::vec2& upperRight) {
  const Canvas* canvas = rect.rootCanvas();
  if (!canvas) return false;
  const UIRect r = rect.CanvasRect();
  lowerLeft = canvas->CanvasToScreen(r.min());
  upperRight = canvas->CanvasToScreen(r.max());
  return true;
}

}  // namespace

void UIEnableZoomAndDrag::Register() {
  ComponentRegistry::Register<UIEnableZoomAndDrag>("UIEnableZoomAndDrag")
      .Property("boundary", &UIEnableZoomAndDrag::boundary)
      .Property("target", &UIEnableZoomAndDrag::target)
      .Property("damp", &UIEnableZoomAndDrag::damp)
      .Property("stopDamp", &UIEnableZoomAndDrag::stopDamp)
      .Property("scaleSpeed", &UIEnableZoomAndDrag::scaleSpeed)
      .Property("minScale", &UIEnableZoomAndDrag::minScale)
      .Property("maxScale", &UIEnableZoomAndDrag::maxScale);
}

void UIEnableZoomAndDrag::Update() {
  RectTransform* boundaryRect = boundary.Get();
  RectTransform* targetRect = target.Get();
  if (!boundaryRect || !targetRect) return;
  UpdateDrag(*boundaryRect);
  UpdateZoom(*targetRect);

  const float t = std::min(1.0f, (mDraging ? damp : stopDamp) * Time::deltaTime());
  // mDeltaPosition is a movement per frame, not a place. It is added to the target's position each
  // frame, so easing it towards zero after release makes the glide.
  mDeltaPosition += (mDeltaTarget - mDeltaPosition) * t;
  const glm::vec2 delta = mZooming ? mDeltaPosition : ClampedDelta(mDeltaPosition, *boundaryRect, *targetRect);
  targetRect->SetAnchoredPosition(targetRect->anchoredPosition() + delta);

  if (!mZooming) return;
  Transform& tr = targetRect->gameObject().transform();
  const glm::vec3 scale = tr.localScale();
  // Limits the step, not the result: at scale 1.9 with maxScale 2, a step of 0.3 becomes 0.1. Only
  // x is checked, and the same step goes to all three axes.
  const float ds = ClampOrdered(mDeltaScale, minScale - scale.x, maxScale - scale.x);
  tr.SetLocalScale(scale + glm::vec3(ds));
  const glm::vec2 size = targetRect->rect().size();
  // Scaling happens about the rect's own pivot, which would shift the point between the fingers;
  // this moves it back. Width 400, zoom pivot 0.75, own pivot 0.5 and step 0.1 give -10 on x.
  targetRect->SetAnchoredPosition(targetRect->anchoredPosition() - (mZoomPivot - targetRect->pivot()) * size * ds);
}

void UIEnableZoomAndDrag::UpdateDrag(RectTransform& boundaryRect) {
  const glm::vec2 pointer = Input::mousePosition();
  bool inside = false;
  if (Canvas* canvas = boundaryRect.rootCanvas())
    inside = boundaryRect.CanvasRect().Contains(canvas->ScreenToCanvas(pointer));
  // A second finger fails this test, so a drag ends as soon as a zoom can begin.
  if (Input::GetMouseButton(0) && inside && Input::touchCount() < 2) {
    if (mDraging) {
      mDeltaTarget = UIStatics::ScreenToUIVector(pointer - mLastPosition);
      mLastPosition = pointer;
    } else {
      mDraging = true;
      mLastPosition = pointer;
      // Clearing both stops a glide still running from the last drag.
      mDeltaTarget = mDeltaPosition = glm::vec2(0.0f);
    }
    return;
  }
  mDraging = false;
  mDeltaTarget = glm::vec2(0.0f);
}

void UIEnableZoomAndDrag::UpdateZoom(RectTransform& targetRect) {
  const bool zoomingNow = Input::touchCount() > 1 && Input::GetTouch(0).phase == TouchPhase::Moved &&
                          Input::GetTouch(1).phase == TouchPhase::Moved;
  const glm::vec2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
  if (!mZooming && zoomingNow) {
    // Without a fresh distance the first step would be measured from the 0 left by the last zoom,
    // and the scale would jump.
    mLastDistance = glm::distance(a, b);
    mDeltaScale = 0.0f;
    const glm::vec2 mid = (a + b) * 0.5f;
    glm::vec2 lowerLeft, upperRight;
    mZoomPivot = glm::vec2(0.5f);
    if (ScreenCorners(targetRect, lowerLeft, upperRight)) {
      const glm::vec2 span = upperRight - lowerLeft;
      for (int axis = 0; axis < 2; ++axis)
        if (span[axis] != 0.0f) mZoomPivot[axis] = (mid[axis] - lowerLeft[axis]) / span[axis];
    }
    mZooming = true;
    return;
  }
  mZooming = zoomingNow;
  if (mZooming) {
    const float distance = glm::distance(a, b);
    // At scaleSpeed 3, 108 pixels of added spread on a screen 1080 wide give a step of 0.3.
    mDeltaScale = Screen::width() > 0.0f ? scaleSpeed * (distance - mLastDistance) / Screen::width() : 0.0f;
    mLastDistance = distance;
  } else {
    mLastDistance = 0.0f;
    mDeltaScale = 0.0f;
  }
}

glm::vec2 UIEnableZoomAndDrag::ClampedDelta(glm::vec2 delta, RectTransform& boundaryRect,
                                            RectTransform& targetRect) const {
  glm::vec2 b1, b2, t1, t2;
  if (!ScreenCorners(boundaryRect, b1, b2) || !ScreenCorners(targetRect, t1, t2)) return delta;
  glm::vec2 pixels = UIStatics::UIToScreenVector(delta);
  // The limits keep the target covering the boundary: a boundary from 100 to 900 and a target from
  // 0 to 1200 allow -300 to 100 pixels.
  pixels.x = ClampOrdered(pixels.x, b2.x - t2.x, b1.x - t1.x);
  pixels.y = ClampOrdered(pixels.y, b2.y - t2.y, b1.y - t1.y);
  return UIStatics::ScreenToUIVector(pixels);
}
