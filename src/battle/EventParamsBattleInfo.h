#pragma once
// EventParams::BattleInfo: the argument of the bus events BattleStart, BattleSuccess
// and BattleFail: which battle it is. Built empty, then filled.

#include <cstdint>

#include "model/BattleMode.h"

namespace EventParams {

struct BattleInfo {
  BattleMode mode = BattleMode::Campaign;
  int32_t chapter = 0;
};

}  // namespace EventParams
