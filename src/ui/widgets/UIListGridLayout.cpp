/*
 * Gives each active child that has a RectTransform the next free cell, so sibling order alone
 * decides the places, and registers the three settings by name.
 */
#include "ui/widgets/UIListGridLayout.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

void UIListGridLayout::Rebuild() {
  const int columns = std::max(1, constraintCount);
  // Counts placed children apart from i, so a skipped child leaves no gap.
  int cell = 0;
  GameObject& self = gameObject();
  for (int i = 0; i < self.childCount(); ++i) {
    GameObject* child = self.GetChild(i);
    if (!child || !child->activeSelf()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    const int row = cell / columns;
    const int col = cell % columns;
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta(cellSize);
    // Offsets run down from the top-left anchor, hence the minus: with 3 columns, cell 4 is row 1,
    // column 1.
    rect->SetAnchoredPosition({static_cast<float>(col) * itemSize().x, -static_cast<float>(row) * itemSize().y});
    ++cell;
  }
}

void UIListGridLayout::Register() {
  ComponentRegistry::Register<UIListGridLayout>("UIListGridLayout")
      .Property("cellSize", &UIListGridLayout::cellSize)
      .Property("spacing", &UIListGridLayout::spacing)
      .Property("constraintCount", &UIListGridLayout::constraintCount);
}
