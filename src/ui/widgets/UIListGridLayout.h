#pragma once
// UIListGridLayout: the grid a list panel lays its entries out in. Cells of cellSize
// with spacing between them fill rows of constraintCount columns from the top left,
// in child order; inactive children take no cell. Rebuild places the children at once
// (their anchors and pivot are set to the top left of the grid).

#include <glm/vec2.hpp>

#include "platform/Component.h"

class UIListGridLayout : public Component {
 public:
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  int constraintCount = 1;  // columns per row; below 1 counts as 1

  // Cell size plus spacing: the distance from one cell to the next.
  glm::vec2 itemSize() const { return cellSize + spacing; }
  void Rebuild();

  static void Register();
};
