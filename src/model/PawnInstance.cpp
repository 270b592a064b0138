/*
 * Fills a hero record in fixed wire order, so a moved or resized read shifts all that follows; 48
 * bytes precede the strategies, leaving 30 for each of the three.
 */
#include "model/PawnInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void PawnInstance::Read(NetReader& reader) {
  mID = reader.ReadI32();
  mKind = reader.ReadI32();
  mVariant = reader.ReadI16();
  mRarity = reader.ReadI16();
  mLevel = reader.ReadI16();
  mExperience = reader.ReadI32();
  mLimitBreakCount = reader.ReadI16();
  WireRecord::ReadArray(reader, mLimitBreakPoints);
  mFavorite = reader.ReadI16();
  mAwakeningTier = reader.ReadI16();
  mAidID = reader.ReadI64();
  mLastUpgradeTime = reader.ReadI64();
  WireRecord::ReadRecords(reader, mStrategy);
}

}  // namespace DataStructure
