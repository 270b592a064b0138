/*
 * Reads the chapter, then its progression as a narrower 16-bit value.
 */
#include "model/RangingRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void RangingRecord::Read(NetReader& reader) {
  mChapter = reader.ReadI32();
  mProgression = reader.ReadI16();
}

}  // namespace DataStructure
