/*
 * Reads a 65-byte fixed text field, then two 32-bit integers, 73 bytes in all.
 */
#include "model/RechargeRecord.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void RechargeRecord::Read(NetReader& reader) {
  mProductID = WireRecord::ReadFixedAscii(reader, 65);
  mRepeat = reader.ReadI32();
  mPeriod = reader.ReadI32();
}

}  // namespace DataStructure
