/*
 * Finds the mask's graphic and rectangle on its own object at each call, caching neither.
 */
#include "platform/Mask.h"

#include "platform/GameObject.h"
#include "platform/Graphic.h"

Graphic* Mask::maskGraphic() const { return gameObject().GetComponent<Graphic>(); }

UIRect Mask::canvasRect() const {
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  return rt ? rt->CanvasRect() : UIRect{};
}
