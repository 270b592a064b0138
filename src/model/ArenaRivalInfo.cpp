/*
 * Decodes a rival slot in full or in part: ReadUpdate repeats the last three reads of Read, so a
 * change to the result layout touches both.
 */
#include "model/ArenaRivalInfo.h"

#include "net/NetReader.h"

namespace DataStructure {

void ArenaRivalInfo::Read(NetReader& reader) {
  mIndex = reader.ReadI16();
  mMirrorID = reader.ReadI32();
  mPerformance = reader.ReadI16();
  mClearTime = reader.ReadI64();
  mRepeat = reader.ReadI16();
}

void ArenaRivalInfo::ReadUpdate(NetReader& reader) {
  mPerformance = reader.ReadI16();
  mClearTime = reader.ReadI64();
  mRepeat = reader.ReadI16();
}

}  // namespace DataStructure
