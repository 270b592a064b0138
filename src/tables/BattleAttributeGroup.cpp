/*
 * Fills the eleven factors from a network message or from a table row, both in the same fixed
 * order.
 */
#include "tables/BattleAttributeGroup.h"

#include "net/NetReader.h"
#include "tables/TableReader.h"

namespace DataStructure {

void BattleAttributeGroup::Read(NetReader& reader) {
  mHitpoint = reader.ReadF32();
  mMinAttack = reader.ReadF32();
  mMaxAttack = reader.ReadF32();
  mDefense = reader.ReadF32();
  mResistance = reader.ReadF32();
  mAccuracy = reader.ReadF32();
  mEvasion = reader.ReadF32();
  mCriticalRate = reader.ReadF32();
  mCriticalDamageRate = reader.ReadF32();
  mParryRate = reader.ReadF32();
  mParryDamage = reader.ReadF32();
  // The message carries no value for this field, so without the reset a group read into again
  // would keep its old reduction.
  mHealReceiveDown = 0;
}

void BattleAttributeGroup::ReadColumns(TableReader& row) {
  for (float* factor : {&mHitpoint, &mMinAttack, &mMaxAttack, &mDefense, &mResistance, &mAccuracy, &mEvasion,
                        &mCriticalRate, &mCriticalDamageRate, &mParryRate, &mParryDamage}) {
    *factor = row.ReadFloat();
  }
}

}  // namespace DataStructure
