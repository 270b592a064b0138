/*
 * Reads two i32 and a name of 17 UTF-16 units, 8 + 34 = 42 bytes.
 */
#include "model/SummonRecordInfo.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void SummonRecordInfo::Read(NetReader& reader) {
  mPawnKind = reader.ReadI32();
  mPawnRarity = reader.ReadI32();
  mNickName = WireRecord::ReadFixedText(reader, 17);
}

}  // namespace DataStructure
