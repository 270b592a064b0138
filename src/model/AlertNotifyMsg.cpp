/*
 * Decodes a fixed 540-byte notice: 26 bytes of numbers, then a 257-unit text field that takes the
 * other 514.
 */
#include "model/AlertNotifyMsg.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void AlertNotifyMsg::Read(NetReader& reader) {
  mMsgID = reader.ReadI32();
  mRepeatPeriod = reader.ReadI32();
  mStartTimeStamp = reader.ReadI64();
  mEndedTimeStamp = reader.ReadI64();
  mLanguage = reader.ReadI16();
  mMsg = WireRecord::ReadFixedText(reader, 257);
}

}  // namespace DataStructure
