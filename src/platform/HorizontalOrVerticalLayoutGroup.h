#pragma once
// Lays the children out in one row (horizontal) or one column (vertical, top down),
// spacing apart, the run aligned inside the padded rectangle by the child alignment.
// A child keeps its size unless the group controls that axis and forces expansion:
// along the run the children then share the length equally, across it each takes the
// full breadth.

#include "platform/LayoutGroup.h"

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return mSpacing; }
  void SetSpacing(float spacing) {
    mSpacing = spacing;
    SetDirty();
  }
  bool childControlWidth() const { return mControl[0]; }
  bool childControlHeight() const { return mControl[1]; }
  bool childForceExpandWidth() const { return mExpand[0]; }
  bool childForceExpandHeight() const { return mExpand[1]; }
  void SetChildControlWidth(bool v) {
    mControl[0] = v;
    SetDirty();
  }
  void SetChildControlHeight(bool v) {
    mControl[1] = v;
    SetDirty();
  }
  void SetChildForceExpandWidth(bool v) {
    mExpand[0] = v;
    SetDirty();
  }
  void SetChildForceExpandHeight(bool v) {
    mExpand[1] = v;
    SetDirty();
  }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : mVertical(vertical) {}
  void Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) override;

 private:
  bool mVertical;
  float mSpacing = 0.0f;
  bool mControl[2] = {false, false};
  bool mExpand[2] = {true, true};
  std::vector<glm::vec2> mSizes;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};
