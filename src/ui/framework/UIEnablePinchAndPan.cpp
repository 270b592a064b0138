/*
 * Eases a content rect towards a drag target and pulls that target back when the boundary leaves
 * part of the viewport uncovered. Drag events change only mDragTarget; Update moves the content
 * part of the way there each frame. The end of a drag raises a flag, and the next Update clamps
 * the target after its move, so the snap-back starts one frame later.
 */
#include "ui/framework/UIEnablePinchAndPan.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "ui/framework/UIStatics.h"

namespace {

// A canvas point in the rect's own space (pivot at the origin); a zero scale reads as 1.
glm::vec2 CanvasToLocal(const RectTransform& rect, glm::vec2 canvasPoint) {
  const RectTransform::Placement p = rect.CanvasPlacement();
  const glm::vec2 scale{p.scale.x != 0.0f ? p.scale.x : 1.0f, p.scale.y != 0.0f ? p.scale.y : 1.0f};
  return (canvasPoint - p.pivot) / scale;
}

}  // namespace

void UIEnablePinchAndPan::Register() {
  ComponentRegistry::Register<UIEnablePinchAndPan>("UIEnablePinchAndPan")
      .Property("viewport", &UIEnablePinchAndPan::viewport)
      .Property("boundaryRect", &UIEnablePinchAndPan::boundaryRect)
      .Property("dampen", &UIEnablePinchAndPan::dampen)
      .Property("resetDampen", &UIEnablePinchAndPan::resetDampen);
}

void UIEnablePinchAndPan::Start() {
  mCachedTransform = Ref<RectTransform>(gameObject().GetComponent<RectTransform>());
  mBoundary = boundaryRect ? boundaryRect : mCachedTransform;
  RectTransform* content = mCachedTransform.Get();
  if (!content) return;
  mDragTarget = content->anchoredPosition();
  // The boundary's pivot in the content's space, measured once here. ClampTarget subtracts it to
  // turn a wanted boundary place into a content position.
  if (RectTransform* boundary = mBoundary.Get()) mOffset = CanvasToLocal(*content, boundary->CanvasPivot());
}

void UIEnablePinchAndPan::MoveContentTo(glm::vec2 anchoredPosition) {
  mDragTarget = anchoredPosition;
  // Looked up afresh, so this also works before Start has filled mCachedTransform.
  if (RectTransform* content = gameObject().GetComponent<RectTransform>())
    content->SetAnchoredPosition(anchoredPosition);
}

void UIEnablePinchAndPan::OnBeginDrag(PointerEventData&) { mPanning = true; }

void UIEnablePinchAndPan::OnDrag(PointerEventData& data) {
  if (mPanning) mDragTarget += UIStatics::ScreenToUIVector(data.delta);
}

void UIEnablePinchAndPan::OnEndDrag(PointerEventData&) {
  if (!mPanning) return;
  mPanning = false;
  LimitWithinBounds();
}

void UIEnablePinchAndPan::Update() {
  RectTransform* content = mCachedTransform.Get();
  if (!content) return;
  // At 60 frames per second a dampen of 10 covers about a sixth of the remaining way each frame.
  // The cap at 1 keeps a long frame from overshooting the target.
  const float t = std::min(1.0f, (mPanning ? dampen : resetDampen) * Time::deltaTime());
  const glm::vec2 at = content->anchoredPosition();
  content->SetAnchoredPosition(at + (mDragTarget - at) * t);
  if (mNextFrameLimitWithinBounds) {
    mNextFrameLimitWithinBounds = false;
    ClampTarget();
  }
}

void UIEnablePinchAndPan::ClampTarget() {
  RectTransform* boundary = mBoundary.Get();
  RectTransform* view = viewport.Get();
  if (!boundary || !view) return;
  const UIRect b = boundary->CanvasRect();
  const glm::vec2 lo = CanvasToLocal(*view, b.min());
  const glm::vec2 hi = CanvasToLocal(*view, b.max());
  const glm::vec2 c = (lo + hi) * 0.5f;
  const glm::vec2 e = (hi - lo) * 0.5f;
  const glm::vec2 size = view->rect().size();
  for (int axis = 0; axis < 2; ++axis) {
    const float half = size[axis] * 0.5f;
    // Half-width 300 centred at 150 in a viewport 400 wide puts the left edge at -150, inside the
    // viewport's -200. The target becomes 300 - 200 = 100 less the offset, which brings that edge
    // to -200.
    if (e[axis] < c[axis] + half) mDragTarget[axis] = e[axis] - half - mOffset[axis];
    if (c[axis] - half < -e[axis]) mDragTarget[axis] = half - e[axis] - mOffset[axis];
  }
}
