/*
 * Decodes a log entry in wire order; the widths add up as 4*4 + 2 + 4 + 2*8 = 38 bytes, which is
 * kWireSize.
 */
#include "model/XarenaDefense.h"

#include "net/NetReader.h"

namespace DataStructure {

void XarenaDefense::Read(NetReader& reader) {
  mServerID = reader.ReadI32();
  mID = reader.ReadI32();
  mPlayer = reader.ReadI32();
  mChallenger = reader.ReadI32();
  mResult = reader.ReadI16();
  mPeriod = reader.ReadI32();
  mTime = reader.ReadI64();
  mRecordID = reader.ReadI64();
}

}  // namespace DataStructure
