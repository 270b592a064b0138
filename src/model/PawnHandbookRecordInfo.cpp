/*
 * Reads the entry's fields in wire order: 4 + 2 + 2 + 4 bytes make up kWireSize.
 */
#include "model/PawnHandbookRecordInfo.h"

#include "net/NetReader.h"

namespace DataStructure {

void PawnHandbookRecordInfo::Read(NetReader& reader) {
  mPawnKind = reader.ReadI32();
  mEverPossess = reader.ReadI16();
  mReward = reader.ReadI16();
  mTotalNum = reader.ReadI32();
}

}  // namespace DataStructure
