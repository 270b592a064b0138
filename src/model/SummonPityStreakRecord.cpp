/*
 * Reads a pool kind and its streak, two i32 in that order.
 */
#include "model/SummonPityStreakRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void SummonPityStreakRecord::Read(NetReader& reader) {
  mSummonPoolKind = reader.ReadI32();
  mStreak = reader.ReadI32();
}

}  // namespace DataStructure
