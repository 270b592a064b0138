/*
 * Arrange makes two passes over the children, first settling each size and the length of the whole
 * run, then placing them one after another from an offset that needs that length.
 */
#include "platform/HorizontalOrVerticalLayoutGroup.h"

#include "platform/RectTransform.h"

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) {
  if (children.empty()) return;
  const int main = mVertical ? 1 : 0;
  const int cross = 1 - main;
  const auto n = static_cast<float>(children.size());
  std::vector<glm::vec2>& sizes = mSizes;  // kept between layouts: a relayout does not allocate
  sizes.clear();
  float total = mSpacing * (n - 1.0f);
  for (RectTransform* child : children) {
    glm::vec2 size = child->rect().size();
    // With an inner length of 320, spacing 10 and three children, each gets (320 - 20) / 3 = 100;
    // total then comes to 320 and the alignment offset to 0.
    if (mControl[main] && mExpand[main]) size[main] = (inner[main] - mSpacing * (n - 1.0f)) / n;
    if (mControl[cross] && mExpand[cross]) size[cross] = inner[cross];
    total += size[main];
    sizes.push_back(size);
  }
  const glm::vec2 align = AlignmentFraction();
  float along = (inner[main] - total) * align[main];
  for (std::size_t i = 0; i < children.size(); ++i) {
    glm::vec2 corner;
    corner[main] = along;
    corner[cross] = (inner[cross] - sizes[i][cross]) * align[cross];
    Place(*children[i], corner.x, corner.y, sizes[i]);
    along += sizes[i][main] + mSpacing;
  }
}
