/*
 * Decodes one 62-byte record in wire order: 28 bytes of numbers, then the record holder's name as
 * 17 two-byte units, 34 bytes.
 */
#include "model/AchievementInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void AchievementInstance::Read(NetReader& reader) {
  mID = reader.ReadI32();
  mType = reader.ReadI16();
  mTime = reader.ReadI64();
  mScore = reader.ReadI32();
  mBreakerID = reader.ReadI32();
  mBreakerLevel = reader.ReadI16();
  mBreakerAvatar = reader.ReadI32();
  mBreakerName = WireRecord::ReadFixedText(reader, 17);
}

}  // namespace DataStructure
