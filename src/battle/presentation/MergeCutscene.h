#pragma once
// MergeCutscene: a marker that authored content refers to, for a cutscene merged into the battle.
// It has no fields and does nothing.

#include "platform/Component.h"

class MergeCutscene : public Component {
 public:
  static void Register();
};
