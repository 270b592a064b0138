#include "platform/ContentSizeFitter.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace {

// The padded extent of a row or column's children along the axis: along the run their
// sizes and the spacing between them, across it the largest child.
float GroupExtent(const HorizontalOrVerticalLayoutGroup& group, bool vertical, int axis) {
  const std::vector<RectTransform*> children = group.ActiveChildren();
  const glm::vec4& pad = group.padding();
  const float padding = axis == 0 ? pad.x + pad.y : pad.z + pad.w;
  const bool alongRun = (axis == 1) == vertical;
  float extent = 0.0f;
  for (const RectTransform* child : children) {
    const float size = child->rect().size()[axis];
    extent = alongRun ? extent + size : std::max(extent, size);
  }
  if (alongRun && children.size() > 1) extent += group.spacing() * static_cast<float>(children.size() - 1);
  return extent + padding;
}

}  // namespace

std::optional<float> ContentSizeFitter::PreferredSize(int axis) const {
  const GameObject& self = gameObject();
  if (const auto* column = self.GetComponent<VerticalLayoutGroup>()) return GroupExtent(*column, true, axis);
  if (const auto* row = self.GetComponent<HorizontalLayoutGroup>()) return GroupExtent(*row, false, axis);
  if (const Text* text = self.GetComponent<Text>()) {
    if (axis == 0) return text->preferredWidth();
    const RectTransform* rect = self.GetComponent<RectTransform>();
    return rect ? text->GetPreferredHeight(rect->rect().width) : text->preferredHeight();
  }
  return std::nullopt;
}

void ContentSizeFitter::Fit(int axis) {
  if (mFit[axis] == FitMode::Unconstrained) return;
  RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const std::optional<float> size = PreferredSize(axis);
  if (!size) return;
  if (rect->rect().size()[axis] == *size) return;
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, *size);
}

void ContentSizeFitter::LateUpdate() {
  Fit(0);
  Fit(1);
}
