#pragma once
// PawnReplayInfo: one unit's recorded tracks, one list per keyframe kind in stream
// order, filled by the replay reader.

#include <vector>

#include "battle/BattleKeyframes.h"

struct PawnReplayInfo {
  std::vector<DataStructure::DestinationKeyframe> mDestinationTrack;
  std::vector<DataStructure::TargetKeyframe> mTargetTrack;
  std::vector<DataStructure::AbilityActivationKeyframe> mAbilityTrack;
  std::vector<DataStructure::DamageKeyframe> mDamageTrack;
  std::vector<DataStructure::BattleEffectKeyframe> mBattleEffectTrack;
};
