/*
 * Fills a season record from the stream and tests its time window against the server clock. Read's
 * order is the wire order: ten 32-bit values, then two 64-bit ones, 56 bytes.
 */
#include "model/MapModeSaveData.h"

#include "net/NetReader.h"
#include "net/ServerReplication.h"

namespace DataStructure {

void MapModeSaveData::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mHadInit = reader.ReadI32();
  mWeekId = reader.ReadI32();
  mDayId = reader.ReadI32();
  mZoneId = reader.ReadI32();
  mLastZoneId = reader.ReadI32();
  mMaxZoneId = reader.ReadI32();
  mEntryTimes = reader.ReadI32();
  mPositionX = reader.ReadI32();
  mPositionY = reader.ReadI32();
  mStartTime = reader.ReadI64();
  mEndTime = reader.ReadI64();
}

void MapModeSaveData::Clear() { *this = MapModeSaveData(); }

bool MapModeSaveData::IsEffectived() const {
  const int64_t now = ServerReplication::serverTime();
  return mStartTime < now && now < mEndTime;
}

// The window is tested too, so a flag left from an ended season answers false.
bool MapModeSaveData::IsHadInit() const { return IsEffectived() && mHadInit != 0; }

}  // namespace DataStructure
