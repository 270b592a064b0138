/*
 * Reads a chapter's progress in 25 bytes.
 */
#include "model/LegionChapterRecord.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void LegionChapterRecord::Read(NetReader& reader) {
  mChapter = reader.ReadI32();
  mCompleted = reader.ReadBool();
  // The four dead flags come together, one byte each, before the four life shares.
  WireRecord::ReadArray(reader, mMonsterDead);
  WireRecord::ReadArray(reader, mMonsterHP);
}

}  // namespace DataStructure
