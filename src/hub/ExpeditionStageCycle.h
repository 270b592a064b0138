#pragma once
// ExpeditionStageCycle: a decoration of an expedition stage (a tree, a cloud, a rock)
// that scrolls past at its own multiple of the ground's speed and wraps round within
// its z range. The stage moves it; the scene sets its ratio and range.

#include "platform/Component.h"

class ExpeditionStageCycle : public Component {
 public:
  float speedRatio = 1.0f;   // multiple of the ground's speed
  float minPosition = 0.0f;  // the z range it cycles over
  float maxPosition = 0.0f;

  static void Register();
};
