#pragma once
// BattleStrategyInfo: a pawn's strategy at battle time: its targeting preset, its ultra
// policy and its support policy, each with its data. A new record holds 0 everywhere
// (no preset, UseWhenReady, UseOnMostNeededAlly, data 0).

#include <cstdint>
#include <memory>

#include "model/BattleSupportPolicy.h"
#include "model/BattleUltraPolicy.h"
#include "tables/PawnStrategyTable.h"

struct BattleStrategyInfo {
  // The hero's targeting preset; null when the preset kind has no rows.
  std::shared_ptr<const PawnStrategyTable::Preset> mTargetingStrategy;
  BattleUltraPolicy mUltraPolicy = BattleUltraPolicy::UseWhenReady;
  int16_t mUltraPolicyData = 0;
  BattleSupportPolicy mSupportPolicy = BattleSupportPolicy::UseOnMostNeededAlly;
  int16_t mSupportPolicyData = 0;
};
