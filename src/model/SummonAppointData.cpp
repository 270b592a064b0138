/*
 * Fills the appointment from the reader in declaration order: two i32, three i16 and one i64,
 * which make up the 22 bytes of kWireSize.
 */
#include "model/SummonAppointData.h"

#include "net/NetReader.h"

namespace DataStructure {

void SummonAppointData::Read(NetReader& reader) {
  mSummonPoolKind = reader.ReadI32();
  mAppointPawnKind = reader.ReadI32();
  mUsedCount = reader.ReadI16();
  mTotalCount = reader.ReadI16();
  mRarityCount = reader.ReadI16();
  mStartTimeStamp = reader.ReadI64();
}

void SummonAppointData::Clear() {
  mSummonPoolKind = 0;
  mAppointPawnKind = 0;
  mUsedCount = 0;
  mTotalCount = 0;
  mStartTimeStamp = 0;
}

}  // namespace DataStructure
