/*
 * Reads a mail in wire order, so the reads must keep their sequence: 24 bytes of numbers, the two
 * texts, then the four attachments.
 */
#include "model/MailInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void MailInstance::Read(NetReader& reader) {
  mID = reader.ReadI32();
  mType = static_cast<MailType>(reader.ReadI16());
  mData0 = reader.ReadI32();
  mData1 = reader.ReadI32();
  mStatus = reader.ReadI16();
  mTimestamp = reader.ReadI64();
  mTitle = WireRecord::ReadFixedText(reader, 33);
  mText = WireRecord::ReadFixedText(reader, 257);
  WireRecord::ReadRecords(reader, mAttachments);
}

}  // namespace DataStructure
