/*
 * Computes widget rectangles by recursing up the parents on every call, with nothing cached.
 * rect() gives the size with the pivot at the origin; Place() and CanvasDrawPlacement() carry that
 * space into canvas units, the first with scale only, the second with rotation too. The recursion
 * ends at a screen-space root canvas or where the parent is missing or has no RectTransform.
 */
#include "platform/RectTransform.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/Canvas.h"
#include "platform/GameObject.h"

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* root = nullptr;
  // The walk goes on past the first canvas found, so the outermost one overwrites any nested one.
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

// A root canvas on the screen takes the canvas size; a world-space one keeps its own.
bool RectTransform::IsRootCanvas() const {
  Canvas* c = gameObject().GetComponent<Canvas>();
  return c && c->isRootCanvas() && c->renderMode() != RenderMode::WorldSpace;
}

UIRect RectTransform::rect() const {
  glm::vec2 size;
  if (IsRootCanvas()) {
    // A root canvas covers the screen, centred; its own anchors do not apply.
    size = gameObject().GetComponent<Canvas>()->canvasSize();
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  }
  glm::vec2 parentSize{0.0f};
  if (RectTransform* parent = parentRect()) parentSize = parent->rect().size();
  // With anchors 0 to 1, a parent 200 wide and a size delta of -20, the width is 180. Equal
  // anchors leave the size delta alone as the size.
  size = (mAnchorMax - mAnchorMin) * parentSize + mSizeDelta;
  return {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  float parentSize = 0.0f;
  if (RectTransform* parent = parentRect()) parentSize = parent->rect().size()[i];
  // Solves rect()'s size formula for the delta: for size 150, anchors 0 to 1 and a parent of 200
  // it stores -50.
  mSizeDelta[i] = size - (mAnchorMax[i] - mAnchorMin[i]) * parentSize;
}

RectTransform::Placement RectTransform::Place() const {
  glm::vec2 localScale{transform().localScale()};
  RectTransform* parent = IsRootCanvas() ? nullptr : parentRect();
  // A screen-space root canvas ignores its own local scale, so its units are the canvas units.
  if (!parent) return {glm::vec2(0.0f), IsRootCanvas() ? glm::vec2(1.0f) : localScale};
  Placement up = parent->Place();
  UIRect pr = parent->rect();
  // The anchor span inside the parent, and the pivot offset from its reference point.
  glm::vec2 aMin = pr.min() + mAnchorMin * pr.size();
  glm::vec2 aMax = pr.min() + mAnchorMax * pr.size();
  // For a parent 200 wide with a centred pivot, anchors 0.25 and 0.75 give -50 and 50; pivot 0.5
  // and offset 10 then place the pivot at 10.
  glm::vec2 local = aMin + (aMax - aMin) * mPivot + mAnchoredPosition;
  return {up.pivot + up.scale * local, up.scale * localScale};
}

RectTransform::DrawPlacement RectTransform::CanvasDrawPlacement() const {
  const glm::vec3 s{transform().localScale()};
  // Keeping only x and y of the rotated axes drops depth: a 60 degree turn about y halves the
  // drawn width.
  const glm::mat3 r = glm::mat3_cast(transform().localRotation());
  // The turn and scale of this rectangle's own space, seen on the canvas plane.
  const glm::mat2 own{glm::vec2(r[0]) * s.x, glm::vec2(r[1]) * s.y};
  RectTransform* parent = IsRootCanvas() ? nullptr : parentRect();
  if (!parent) return {glm::vec2(0.0f), IsRootCanvas() ? glm::mat2(1.0f) : own};
  const DrawPlacement up = parent->CanvasDrawPlacement();
  const UIRect pr = parent->rect();
  const glm::vec2 aMin = pr.min() + mAnchorMin * pr.size();
  const glm::vec2 aMax = pr.min() + mAnchorMax * pr.size();
  const glm::vec2 local = aMin + (aMax - aMin) * mPivot + mAnchoredPosition;
  // The parent's matrix goes on the left, so a point takes this object's turn and scale first.
  return {up.pivot + up.linear * local, up.linear * own};
}

glm::vec2 RectTransform::CanvasPivot() const { return Place().pivot; }

UIRect RectTransform::CanvasRect() const {
  Placement p = Place();
  UIRect r = rect();
  glm::vec2 a = p.pivot + p.scale * r.min();
  glm::vec2 b = p.pivot + p.scale * r.max();
  // A negative scale swaps the corners; sorting them keeps width and height from going negative.
  glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::GetWorldCorners(glm::vec2 (&corners)[4]) const {
  UIRect r = CanvasRect();
  corners[0] = {r.x, r.y};
  corners[1] = {r.x, r.y + r.height};
  corners[2] = {r.x + r.width, r.y + r.height};
  corners[3] = {r.x + r.width, r.y};
}
