#include "platform/RectMask2D.h"

#include <glm/common.hpp>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Mask.h"

namespace {

// fn(rect) with the canvas rectangle of every active and enabled RectMask2D (and Mask,
// withMasks) on the object and above it, up to and including its root canvas's object,
// until fn returns false; false then.
template <class Fn>
bool ForEachMaskRect(const GameObject& object, bool withMasks, Fn&& fn) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (const RectTransform* rt = o->GetComponent<RectTransform>()) {
      bool go = true;
      o->ForEachComponent([&](Component* c) {
        if (!go || !c->isActiveAndEnabled()) return;
        if (dynamic_cast<RectMask2D*>(c) || (withMasks && dynamic_cast<Mask*>(c))) go = fn(rt->CanvasRect());
      });
      if (!go) return false;
    }
    if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
  }
  return true;
}

}  // namespace

UIRect RectMask2D::canvasRect() const {
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  return rt ? rt->CanvasRect() : UIRect{};
}

bool RectMask2D::ClipRectFor(const GameObject& object, UIRect& out) {
  bool any = false;
  glm::vec2 lo{0.0f}, hi{0.0f};
  ForEachMaskRect(object, false, [&](const UIRect& r) {
    lo = any ? glm::max(lo, r.min()) : r.min();
    hi = any ? glm::min(hi, r.max()) : r.max();
    any = true;
    return true;
  });
  if (any) {
    hi = glm::max(hi, lo);
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  return any;
}

bool RectMask2D::MasksAllowHit(const GameObject& object, glm::vec2 canvasPoint) {
  return ForEachMaskRect(object, true,
                         [&](const UIRect& r) { return r.width > 0 && r.height > 0 && r.Contains(canvasPoint); });
}
