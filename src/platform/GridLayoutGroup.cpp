/*
 * Places children in equal cells. Arrange asks GridSize for columns and rows, aligns that block
 * within the inner area, then turns each child's index into a column and row. The start axis
 * decides which way the index runs, the start corner which ends it counts from.
 */
#include "platform/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.h"

namespace {

// Rounds up, for a and b of at least 1: 7 children in 3 columns need 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// How many cells of the pitch fit the length (at least 1).
int Fit(float length, float cell, float spacing) {
  const float pitch = cell + spacing;
  if (!(pitch > 0.0f)) return 1;
  // n cells have n - 1 gaps, hence the added spacing: length 320, cell 100 and spacing 10 give 330
  // / 110 = 3. The 0.001 keeps an exact fit from rounding down.
  const float n = std::floor((length + spacing + 0.001f) / pitch);
  return n < 1.0f ? 1 : static_cast<int>(std::min(n, 1.0e6f));
}

}  // namespace

glm::ivec2 GridLayoutGroup::GridSize(int childCount, glm::vec2 inner) const {
  const int n = std::max(1, childCount);
  int columns = 0, rows = 0;
  switch (mConstraint) {
    case Constraint::FixedColumnCount:
      columns = mConstraintCount;
      rows = CeilDiv(n, columns);
      break;
    case Constraint::FixedRowCount:
      rows = mConstraintCount;
      columns = CeilDiv(n, rows);
      break;
    case Constraint::Flexible:
      columns = Fit(inner.x, mCellSize.x, mSpacing.x);
      rows = CeilDiv(n, columns);
      break;
  }
  // The start axis fills first: a short list occupies only the cells it needs.
  if (mStartAxis == Axis::Horizontal) {
    columns = std::min(columns, n);
    rows = CeilDiv(n, columns);
  } else {
    // A flexible grid that fills downwards takes its rows from the height, replacing the
    // width-based count above.
    if (mConstraint != Constraint::FixedRowCount && mConstraint != Constraint::FixedColumnCount)
      rows = Fit(inner.y, mCellSize.y, mSpacing.y);
    rows = std::min(rows, n);
    columns = CeilDiv(n, rows);
  }
  return {columns, rows};
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) {
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  const glm::ivec2 grid = GridSize(n, inner);
  const glm::vec2 pitch = mCellSize + mSpacing;
  const glm::vec2 used{static_cast<float>(grid.x) * pitch.x - mSpacing.x,
                       static_cast<float>(grid.y) * pitch.y - mSpacing.y};
  const glm::vec2 start = (inner - used) * AlignmentFraction();
  const int corner = static_cast<int>(mStartCorner);
  for (int i = 0; i < n; ++i) {
    // In a grid of 3 columns and 2 rows, i = 4 is column 1, row 1 horizontally, but column 2, row
    // 0 vertically.
    int column = mStartAxis == Axis::Horizontal ? i % grid.x : i / grid.y;
    int row = mStartAxis == Axis::Horizontal ? i / grid.x : i % grid.y;
    // Bit 0 of the corner mirrors columns, bit 1 rows, so the enum's order matters. With 3
    // columns, column 0 becomes 2.
    if (corner % 2 == 1) column = grid.x - 1 - column;
    if (corner / 2 == 1) row = grid.y - 1 - row;
    Place(*children[static_cast<std::size_t>(i)], start.x + static_cast<float>(column) * pitch.x,
          start.y + static_cast<float>(row) * pitch.y, mCellSize);
  }
}
