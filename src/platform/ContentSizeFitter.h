#pragma once
// Sizes its object's rectangle to what the object's content asks for, per axis: the
// preferred size of the Text on the object, or, on an object carrying a row or column
// layout group, the padded run of the group's laid-out children (their sizes plus the
// spacing between them). An axis set to Unconstrained is left alone; MinSize and
// PreferredSize both take the preferred size (content here has no separate minimum).
// The fit runs in LateUpdate, and at once through SetLayoutHorizontal and
// SetLayoutVertical (a caller that reads the size in the same frame). A text's height
// is measured at the rectangle's current width. Main thread only.

#include <optional>

#include "platform/Component.h"

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit() const { return mFit[0]; }
  FitMode verticalFit() const { return mFit[1]; }
  void SetHorizontalFit(FitMode mode) { mFit[0] = mode; }
  void SetVerticalFit(FitMode mode) { mFit[1] = mode; }

  // Fit one axis now (nothing when that axis is Unconstrained).
  void SetLayoutHorizontal() { Fit(0); }
  void SetLayoutVertical() { Fit(1); }

  // The content's preferred size along the axis (0 horizontal, 1 vertical), or none
  // when the object holds neither a text nor a row or column group.
  std::optional<float> PreferredSize(int axis) const;

 protected:
  void LateUpdate() override;

 private:
  void Fit(int axis);

  FitMode mFit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};
