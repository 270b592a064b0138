#pragma once
// UIListScrollView: the vertical scroll position of a list panel's window, normalised
// to 0 (bottom) .. 1 (top) and clamped into that range.

#include "platform/Component.h"

class UIListScrollView : public Component {
 public:
  float verticalNormalizedPosition() const { return mVertical; }
  void SetVerticalNormalizedPosition(float value);

  static void Register();

 private:
  float mVertical = 1.0f;
};
