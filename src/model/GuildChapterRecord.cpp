/*
 * Reads one cleared chapter; the 8-byte time sits between the two 4-byte fields.
 */
#include "model/GuildChapterRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildChapterRecord::Read(NetReader& reader) {
  mChapter = reader.ReadI32();
  mClearTime = reader.ReadI64();
  mKiller = reader.ReadI32();
}

}  // namespace DataStructure
