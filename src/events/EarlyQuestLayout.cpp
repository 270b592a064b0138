/*
 * Pure arithmetic on the rects passed in, with nothing kept between calls.
 */
#include "events/EarlyQuestLayout.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"

void EarlyQuestLayout::PlaceChest(const RectTransform& band, RectTransform& chest, int32_t requirement,
                                  int32_t pointMax) {
  if (pointMax <= 0) return;
  const float width = band.rect().width;
  const float share = std::clamp(static_cast<float>(requirement) / static_cast<float>(pointMax), 0.0f, 1.0f);
  const float half = chest.sizeDelta().x * 0.5f;
  // A chest 100 wide on a band of 600 gets x 300 at 50 of 100 points; at 100 points the bound of
  // 550 stops it. std::max keeps the bounds in order when the chest is wider than the band, as
  // std::clamp requires.
  chest.SetAnchoredPosition({std::clamp(share * width, half, std::max(half, width - half)), chest.anchoredPosition().y});
}

void EarlyQuestLayout::FitList(GameObject& layout, const GameObject& rowTemplate, std::size_t rows, float spacing,
                               ScrollRect* scroll) {
  // Four rows of height 120 with spacing 10 make a content height of 520.
  if (auto* content = layout.GetComponent<RectTransform>())
    if (const auto* row = rowTemplate.GetComponent<RectTransform>())
      content->SetSizeDelta({content->sizeDelta().x, static_cast<float>(rows) * (row->sizeDelta().y + spacing)});
  if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);
}
