/*
 * Recomputes the width each frame from the followed rectangle: with padding 10 and minWidth 100, a
 * target 200 wide gives 220, one 60 wide gives 100.
 */
#include "ui/framework/AdaptiveRectWidth.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

void AdaptiveRectWidth::Start() { mRect = gameObject().GetComponent<RectTransform>(); }

void AdaptiveRectWidth::Update() {
  RectTransform* own = mRect.Get();
  RectTransform* followed = target.Get();
  if (!own || !followed) return;
  float width = std::max(minWidth, followed->rect().width + 2.0f * padding);
  own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
}
