/*
 * Reads six 32-bit fields in wire order and compares the received day with the server's.
 */
#include "model/MonthCardData.h"

#include "net/NetReader.h"
#include "net/ServerReplication.h"

namespace DataStructure {

void MonthCardData::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mCardId = reader.ReadI32();
  mActived = reader.ReadI32();
  mStartDay = reader.ReadI32();
  mPoints = reader.ReadI32();
  mRecDay = reader.ReadI32();
}

// On service day 10 an active card last received on day 9 gives true, on day 10 false.
bool MonthCardData::IsFinished() const { return IsActived() && mRecDay < ServerReplication::dayOfService(); }

}  // namespace DataStructure
