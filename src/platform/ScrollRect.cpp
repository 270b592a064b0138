/*
 * Turns drags and set positions into changes of the content's anchored position. SpanOn measures
 * both rectangles afresh in canvas space, and BoundsOffset derives from them the correction that
 * OnDrag and LateUpdate apply through MoveContent. OnDrag does nothing until OnBeginDrag has
 * recorded its start values. Setting a position, dragging and the late update end in
 * NotifyIfChanged, which compares with the position last reported.
 */
#include "platform/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace {

// How far a content pulled `over` past an edge shows: less and less as it goes on,
// never more than the viewport's size.
float Rubber(float over, float viewSize) {
  // The negated test also catches a size that is not a number. In a viewport of 100, a pull of 100
  // shows about 35.5 and one of 200 about 52.4.
  if (!(viewSize > 0.0f)) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0.0f ? -1.0f : 1.0f);
}

// Canvas units per unit of the content's anchored position along the axis.
float ParentScale(const RectTransform& content, int axis) {
  RectTransform* parent = content.parentRect();
  if (!parent) return 1.0f;
  const float local = parent->rect().size()[axis];
  const float canvas = parent->CanvasRect().size()[axis];
  // A parent 200 wide that covers 400 canvas units gives 2, so a canvas move of 10 is 5 anchored
  // units. The fallback of 1 keeps callers from dividing by zero.
  return local != 0.0f && canvas != 0.0f ? canvas / local : 1.0f;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = mViewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::SpanOn(int axis, Span& out) const {
  RectTransform* c = mContent.Get();
  RectTransform* v = viewport();
  if (!c || !v) return false;
  const UIRect view = v->CanvasRect();
  const UIRect cont = c->CanvasRect();
  out = {view.min()[axis], view.size()[axis], cont.min()[axis], cont.size()[axis]};
  return true;
}

float ScrollRect::NormalizedOn(int axis) const {
  Span s;
  if (!SpanOn(axis, s)) return mStored[axis];
  const float hidden = s.contentSize - s.viewSize;
  if (!(hidden > 0.001f)) return mStored[axis];
  // With the view at 0 to 100 and a content of 300 starting at -50, 200 is hidden and the result
  // is 50 / 200 = 0.25. It is not clamped: an elastic pull reads outside 0..1.
  return (s.viewMin - s.contentMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  SetNormalizedOn(0, position.x);
  SetNormalizedOn(1, position.y);
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
  value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  mStored[axis] = value;
  Span s;
  if (SpanOn(axis, s)) {
    const float hidden = s.contentSize - s.viewSize;
    // The inverse of NormalizedOn: with the view at 0 and 200 hidden, 0.25 puts the content's low
    // edge at -50.
    if (hidden > 0.001f) MoveContent(axis, (s.viewMin - value * hidden) - s.contentMin);
  }
  NotifyIfChanged();
}

float ScrollRect::BoundsOffset(int axis) const {
  Span s;
  if (mMovementType == MovementType::Unrestricted || !SpanOn(axis, s)) return 0.0f;
  // A larger content covers the viewport; a smaller one rests where its pivot puts it
  // (a pivot at 0 on the viewport's low edge, at 1 on its high edge).
  const float hidden = s.contentSize - s.viewSize;
  // A content of 300 in a view at 0 to 100 may start from -200 to 0, so a start at 30 gives -30.
  // In bounds the result is exactly 0, which the callers test for.
  if (hidden > 0.0f) return std::clamp(s.contentMin, s.viewMin - hidden, s.viewMin) - s.contentMin;
  return s.viewMin - hidden * mContent->pivot()[axis] - s.contentMin;
}

void ScrollRect::MoveContent(int axis, float canvasDelta) {
  RectTransform* c = mContent.Get();
  if (!c || canvasDelta == 0.0f) return;
  glm::vec2 p = c->anchoredPosition();
  p[axis] += canvasDelta / ParentScale(*c, axis);
  c->SetAnchoredPosition(p);
}

bool ScrollRect::CanvasPoint(glm::vec2 screen, glm::vec2& out) const {
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return false;
  out = canvas->ScreenToCanvas(screen);
  return true;
}

void ScrollRect::NotifyIfChanged() {
  const glm::vec2 now = normalizedPosition();
  if (now == mNotified) return;
  // Stored before the event runs, so that a handler that sets the position again does not get the
  // same value twice.
  mNotified = now;
  mOnValueChanged.Invoke(now);
}

ScrollRect* ScrollRect::FindAbove(const GameObject& object) {
  for (GameObject* o = object.parent(); o; o = o->parent())
    if (auto* s = o->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* c = mContent.Get();
  if (!c || !isActiveAndEnabled() || !CanvasPoint(data.pressPosition, mDragStartPointer)) return;
  mDragStartContent = c->anchoredPosition();
  mDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* c = mContent.Get();
  glm::vec2 pointer;
  if (!mDragging || !c || !CanvasPoint(data.position, pointer)) return;
  const glm::vec2 moved = pointer - mDragStartPointer;
  // The position is rebuilt from the drag's start on each event rather than added to the last one,
  // so the resistance applied below does not pile up. It must be set before the bounds are
  // measured, as BoundsOffset reads the content's rectangle.
  glm::vec2 p = c->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis)
    if (mAxes[axis]) p[axis] = mDragStartContent[axis] + moved[axis] / ParentScale(*c, axis);
  c->SetAnchoredPosition(p);
  for (int axis = 0; axis < 2; ++axis) {
    if (!mAxes[axis]) continue;
    const float offset = BoundsOffset(axis);
    if (offset == 0.0f) continue;
    Span s;
    const float shown = mMovementType == MovementType::Elastic && SpanOn(axis, s) ? Rubber(-offset, s.viewSize) : 0.0f;
    // The offset returns the content to the edge and the rest puts back the part that shows: 50
    // past the edge of a viewport of 100 moves back by 50 and out again by about 21.6.
    MoveContent(axis, offset + shown);
  }
  NotifyIfChanged();
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  (void)data;
  mDragging = false;
}

void ScrollRect::LateUpdate() {
  // Held off during a drag, or the spring would work against the pointer.
  if (!mDragging && mContent) {
    for (int axis = 0; axis < 2; ++axis) {
      const float offset = BoundsOffset(axis);
      if (offset == 0.0f) continue;
      // Clamped snaps back at once; Elastic closes the gap by the share of the
      // elasticity time that passed, and snaps the last half unit.
      float step = offset;
      if (mMovementType == MovementType::Elastic && mElasticity > 0.0f && std::fabs(offset) > 0.5f)
        step = offset * std::min(1.0f, Time::unscaledDeltaTime() / mElasticity);
      MoveContent(axis, step);
    }
  }
  // Runs every time, so that a content moved or resized by other code is reported too.
  NotifyIfChanged();
}
