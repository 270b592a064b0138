#pragma once
// UIModuleGridAnimation: the transition a list panel plays over its grid when its
// entries are rebuilt. Headless, a transition is its style and order, kept as the last
// one played.

#include "ui/framework/UIModule.h"

class UIModuleGridAnimation : public UIModule {
 public:
  enum class Style { Alpha = 0, AlphaSlideFromLeft = 1, AlphaSlideFromRight = 2 };

  void PlayTransitionIn(Style style, bool inOrder);
  Style lastStyle() const { return mLastStyle; }
  bool lastInOrder() const { return mLastInOrder; }
  int playCount() const { return mPlayCount; }

  static void Register();

 private:
  Style mLastStyle = Style::Alpha;
  bool mLastInOrder = false;
  int mPlayCount = 0;
};
