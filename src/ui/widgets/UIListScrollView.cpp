/*
 * Keeps one scroll fraction and registers it so that property writes pass through the clamping
 * setter.
 */
#include "ui/widgets/UIListScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRegistry.h"

void UIListScrollView::SetVerticalNormalizedPosition(float value) {
  // NaN would pass through std::clamp, as its comparisons are false.
  mVertical = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void UIListScrollView::Register() {
  ComponentRegistry::Register<UIListScrollView>("UIListScrollView")
      .Property<float>("verticalNormalizedPosition", &UIListScrollView::SetVerticalNormalizedPosition,
                       &UIListScrollView::verticalNormalizedPosition);
}
