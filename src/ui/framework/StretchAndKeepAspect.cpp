/*
 * Resizes the picture once, in Start, by comparing its height-to-width ratio with the canvas's.
 * Without a rectangle, graphic or canvas it does nothing; a size it cannot work with is logged and
 * the rectangle is left as it was.
 */
#include "ui/framework/StretchAndKeepAspect.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "ui/framework/AdaptiveCanvas.h"

void StretchAndKeepAspect::Start() {
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  Graphic* picture = gameObject().GetComponent<Graphic>();
  if (!rt || !picture) return;
  Canvas* canvas = picture->canvas();
  if (!canvas) return;

  float width = 0.0f, height = 0.0f;
  if (AdaptiveCanvas* adaptive = canvas->gameObject().GetComponent<AdaptiveCanvas>()) {
    width = adaptive->canvasWidth();
    height = adaptive->canvasHeight();
  }
  // An adaptive canvas that could not adapt (no scaler) gives no size: use the pixels.
  if (!(width > 0.0f) || !(height > 0.0f)) {
    // The pixel rectangle holds x, y, width and height, so z and w are the size.
    glm::vec4 pixels = canvas->pixelRect();
    width = pixels.z;
    height = pixels.w;
  }

  UIRect own = rt->rect();
  // Written as negated comparisons so that NaN is rejected along with zero and negative values
  // before the divisions below.
  if (!(own.width > 0.0f) || !(own.height > 0.0f) || !(width > 0.0f)) {
    Log::Warning("StretchAndKeepAspect on \"{0}\": rectangle {1}x{2} or canvas {3}x{4} has no area",
                 gameObject().Path(), own.width, own.height, width, height);
    return;
  }
  float a = own.height / own.width;
  float c = height / width;
  // The smaller ratio marks the flatter shape. A 200x100 picture (0.5) on a 1000x800 canvas (0.8)
  // takes the full height and becomes 1600x800; a 100x200 picture (2.0) takes the full width and
  // becomes 1000x2000.
  glm::vec2 size = a < c ? glm::vec2(height / a, height) : glm::vec2(width, width * a);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}
