/*
 * Copies an applier's description field by field, including a critical forced beforehand. A field
 * added to the class must be added here too, or the receiver silently keeps its old value.
 */
#include "battle/BattleEffectApplier.h"

namespace DataStructure {

void BattleEffectApplier::CopyFrom(const BattleEffectApplier& other) {
  mType = other.mType;
  mInputValue = other.mInputValue;
  mInputValueInt = other.mInputValueInt;
  mSpan = other.mSpan;
  mDuration = other.mDuration;
  mCanBePurgedOrExpelled = other.mCanBePurgedOrExpelled;
  mCriticalRate = other.mCriticalRate;
  mCriticalIncreaseRate = other.mCriticalIncreaseRate;
  mCritical = other.mCritical;
  mCanBeDeflected = other.mCanBeDeflected;
  mNoVisualEffect = other.mNoVisualEffect;
  mStackValueWhenTimeSpanExtended = other.mStackValueWhenTimeSpanExtended;
}

}  // namespace DataStructure
