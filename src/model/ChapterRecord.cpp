/*
 * Fills two fields from 12 bytes and leaves the other seven untouched.
 */
#include "model/ChapterRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void ChapterRecord::Read(NetReader& reader) {
  mChapter = reader.ReadI32();
  mFirstClearTime = reader.ReadI64();
}

}  // namespace DataStructure
