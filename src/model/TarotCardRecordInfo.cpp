/*
 * Reads three i32 and then a name of 17 UTF-16 units, 12 + 34 = 46 bytes.
 */
#include "model/TarotCardRecordInfo.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void TarotCardRecordInfo::Read(NetReader& reader) {
  mKindId = reader.ReadI32();
  mSubId = reader.ReadI32();
  mCount = reader.ReadI32();
  mNickName = WireRecord::ReadFixedText(reader, 17);
}

}  // namespace DataStructure
