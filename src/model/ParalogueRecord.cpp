/*
 * Reads the chapter, then its first clear time, in wire order.
 */
#include "model/ParalogueRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void ParalogueRecord::Read(NetReader& reader) {
  mChapter = reader.ReadI32();
  mFirstClearTime = reader.ReadI64();
}

}  // namespace DataStructure
