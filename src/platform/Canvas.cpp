#include "platform/Canvas.h"

#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"

namespace {

Canvas* ParentCanvas(const Canvas& c) {
  GameObject* p = c.gameObject().parent();
  return p ? p->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace

float Canvas::scaleFactor() const {
  if (CanvasScaler* s = gameObject().GetComponent<CanvasScaler>(); s && s->enabled())
    return s->ScaleFactorFor(sScreenSize);
  return mScaleFactor;
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* up = ParentCanvas(*c)) c = up;
  return const_cast<Canvas*>(c);
}

int Canvas::effectiveSortingOrder() const {
  const Canvas* c = this;
  while (!c->mOverrideSorting) {
    Canvas* up = ParentCanvas(*c);
    if (!up) break;
    c = up;
  }
  return c->mSortingOrder;
}

glm::vec2 Canvas::canvasSize() const {
  float f = scaleFactor();
  return f > 0.0f ? sScreenSize / f : sScreenSize;
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
  return sScreenSize * 0.5f + canvasPoint * rootCanvas()->scaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const {
  float f = rootCanvas()->scaleFactor();
  return (screenPoint - sScreenSize * 0.5f) / (f > 0.0f ? f : 1.0f);
}
