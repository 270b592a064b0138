/*
 * Decodes a 36-byte log line; the mode is kept as a raw 16-bit number, with no check against the
 * BattleMode values.
 */
#include "model/BattleRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void BattleRecord::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mChapter = reader.ReadI32();
  mMode = reader.ReadI16();
  mSubData = reader.ReadI16();
  mTeamPower = reader.ReadF32();
  mStartTime = reader.ReadI64();
  mEndTime = reader.ReadI64();
  mAccountLevel = reader.ReadI32();
}

}  // namespace DataStructure
