#pragma once
// BattleEffectApplier: an effect to apply, filled by an ability and handed to the
// receiving pawn. The pawns and the ability are not owned.

#include <cstdint>

#include "battle/BattleEffectSpan.h"
#include "tables/BattleEffectType.h"

class BattleAbility;
class BattlePawn;

namespace DataStructure {

class BattleEffectApplier {
 public:
  // Copies what the effect is and how it is applied; instigator, target and ability
  // stay as they are.
  void CopyFrom(const BattleEffectApplier& other);

  BattlePawn* mInstigator = nullptr;
  BattlePawn* mTarget = nullptr;
  BattleAbility* mAbility = nullptr;
  BattleEffectType mType = BattleEffectType::Nothing;
  BattleEffectSpan mSpan = BattleEffectSpan::None;
  float mDuration = 0;  // seconds, for Timed
  float mInputValue = 0;
  int32_t mInputValueInt = 0;
  bool mCanBePurgedOrExpelled = false;
  float mCriticalRate = 0;          // chance that the application is critical
  float mCriticalIncreaseRate = 0;  // extra value share of a critical application
  bool mCritical = false;           // set beforehand to force a critical
  bool mCanBeDeflected = true;
  bool mNoVisualEffect = false;
  // A same-ability Timed effect that is renewed also merges its value.
  bool mStackValueWhenTimeSpanExtended = false;
};

}  // namespace DataStructure
