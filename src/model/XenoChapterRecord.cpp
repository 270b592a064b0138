/*
 * Decodes chapter progress in wire order, the widths adding up as 4 + 4 + 2 + 2*8 = 26 bytes.
 */
#include "model/XenoChapterRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void XenoChapterRecord::Read(NetReader& reader) {
  mXeno = reader.ReadI32();
  mChapter = reader.ReadI32();
  mPerformance = reader.ReadI16();
  mFirstAttemptTime = reader.ReadI64();
  mFirstClearTime = reader.ReadI64();
}

}  // namespace DataStructure
