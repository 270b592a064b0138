/*
 * Fills the eight multipliers in wire order; each takes a four-byte float, so one Read uses the 32
 * bytes kWireSize states.
 */
#include "tables/MonsterAttributeScale.h"

#include "net/NetReader.h"

namespace DataStructure {

void MonsterAttributeScale::Read(NetReader& reader) {
  mMaxHitpoints = reader.ReadF32();
  mAttack = reader.ReadF32();
  mDefense = reader.ReadF32();
  mResistance = reader.ReadF32();
  mAccuracy = reader.ReadF32();
  mEvasion = reader.ReadF32();
  mBlockRate = reader.ReadF32();
  mTargetBlockRateReduction = reader.ReadF32();
}

}  // namespace DataStructure
