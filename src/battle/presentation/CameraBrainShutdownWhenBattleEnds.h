#pragma once
// CameraBrainShutdownWhenBattleEnds: a marker that authored content refers to, for a camera brain to be shut down when
// the battle ends. It has no fields and does nothing.

#include "platform/Component.h"

class CameraBrainShutdownWhenBattleEnds : public Component {
 public:
  static void Register();
};
