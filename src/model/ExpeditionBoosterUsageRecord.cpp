/*
 * Decodes a booster in use; the duration comes before the start time, and no end time is sent.
 */
#include "model/ExpeditionBoosterUsageRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void ExpeditionBoosterUsageRecord::Read(NetReader& reader) {
  mChapter = reader.ReadI32();
  mKind = reader.ReadI32();
  mEffectTime = reader.ReadI32();
  mStartTime = reader.ReadI64();
}

}  // namespace DataStructure
