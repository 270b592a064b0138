#pragma once
// StageDescModifier: on a stage layout, replaces the progression path's open-ended flag
// when overrideOpenEnded is set.

#include "platform/Component.h"

class StageDescModifier : public Component {
 public:
  bool overrideOpenEnded = false;
  bool openEnded = true;
};
