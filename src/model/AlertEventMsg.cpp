/*
 * Decodes a fixed 90-byte alert: 22 bytes of numbers, then two names that take 34 bytes each,
 * however short the text is.
 */
#include "model/AlertEventMsg.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void AlertEventMsg::Read(NetReader& reader) {
  mServerID = reader.ReadU16();
  mKind = reader.ReadI32();
  mData0 = reader.ReadI32();
  mData1 = reader.ReadI32();
  mData2 = reader.ReadI32();
  mData3 = reader.ReadI32();
  mNickName = WireRecord::ReadFixedText(reader, 17);
  mOpposite = WireRecord::ReadFixedText(reader, 17);
}

}  // namespace DataStructure
