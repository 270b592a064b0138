#pragma once
// CardLayout: lays out ten card children in three columns of 3, 4 and 3, the middle
// column raised by half a step, each time its Switch setting is toggled. Card sizes
// come from the first child; children after the tenth keep their places. With fewer
// than ten children the ones present are placed and the layout logs that cards are
// missing.

#include "platform/Component.h"

class CardLayout : public Component {
 public:
  static constexpr int cardCount = 10;

  float VerticalSpace = 0.0f;
  float HorizontalSpace = 0.0f;
  bool Switch = false;

  void SetLayout();

  static void Register();

 protected:
  void Update() override;

 private:
  bool inner = false;
};
