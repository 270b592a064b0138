#pragma once
// What the map run's component tests share: the frame they step by, and the battle's
// proposed result set as a finished battle leaves it.

#include "battle/BattleModeBase.h"
#include "model/BattleResult.h"

inline constexpr float kMapFrame = 1.0f / 60.0f;

struct PendingResult : BattleModeBase {
  static void Set(BattleResult result) { mPendingResult = result; }
};
