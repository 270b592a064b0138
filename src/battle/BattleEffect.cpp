/*
 * Builds an effect from its applier; members absent from the initializer list, such as mEndTime,
 * mEffectData and mSerial, start at their header defaults of zero and are filled in later.
 */
#include "battle/BattleEffect.h"

#include "battle/BattleEffectApplier.h"

namespace DataStructure {

BattleEffect::BattleEffect(const BattleEffectApplier& applier)
    : mInstigator(applier.mInstigator),
      mTarget(applier.mTarget),
      mAbility(applier.mAbility),
      mType(applier.mType),
      mSpan(applier.mSpan),
      mDuration(applier.mDuration),
      mInputValue(applier.mInputValue),
      mInputValueInt(applier.mInputValueInt),
      mCanBePurgedOrExpelled(applier.mCanBePurgedOrExpelled),
      mMergeCounter(1),
      mNoVisualEffect(applier.mNoVisualEffect) {}

}  // namespace DataStructure
