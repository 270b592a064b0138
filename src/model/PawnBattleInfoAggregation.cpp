/*
 * Reads a member's hero, gear slots, fetter and strategy index in that wire order; the index is
 * stored as read.
 */
#include "model/PawnBattleInfoAggregation.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void PawnBattleInfoAggregation::Read(NetReader& reader) {
  mPawnInstance.Read(reader);
  WireRecord::ReadRecords(reader, mGearInstances);
  mFetterInstance.Read(reader);
  mStrategyIndex = reader.ReadI16();
}

}  // namespace DataStructure
