#pragma once
// Lays the children out in a grid of equal cells, spacing apart. The constraint fixes
// the number of columns or rows (constraintCount, at least 1), or, when flexible, as
// many columns as fit the padded width. Cells fill along the start axis first, from
// the start corner; the occupied block is aligned inside the padded rectangle by the
// child alignment. Each child takes the cell size.

#include "platform/LayoutGroup.h"

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  const glm::vec2& cellSize() const { return mCellSize; }
  void SetCellSize(glm::vec2 size) {
    mCellSize = size;
    SetDirty();
  }
  const glm::vec2& spacing() const { return mSpacing; }
  void SetSpacing(glm::vec2 spacing) {
    mSpacing = spacing;
    SetDirty();
  }
  Corner startCorner() const { return mStartCorner; }
  void SetStartCorner(Corner corner) {
    mStartCorner = corner;
    SetDirty();
  }
  Axis startAxis() const { return mStartAxis; }
  void SetStartAxis(Axis axis) {
    mStartAxis = axis;
    SetDirty();
  }
  Constraint constraint() const { return mConstraint; }
  void SetConstraint(Constraint constraint) {
    mConstraint = constraint;
    SetDirty();
  }
  int constraintCount() const { return mConstraintCount; }
  void SetConstraintCount(int count) {
    mConstraintCount = count < 1 ? 1 : count;
    SetDirty();
  }

  // Columns and rows the children occupy (at least 1 each).
  glm::ivec2 GridSize(int childCount, glm::vec2 inner) const;

 protected:
  void Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) override;

 private:
  glm::vec2 mCellSize{100.0f, 100.0f};
  glm::vec2 mSpacing{0.0f, 0.0f};
  Corner mStartCorner = Corner::UpperLeft;
  Axis mStartAxis = Axis::Horizontal;
  Constraint mConstraint = Constraint::Flexible;
  int mConstraintCount = 2;
};
