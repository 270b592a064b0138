/*
 * Reads the campaign progress, 4 bytes of chapter then 8 of damage, and resets it by assigning a
 * default object.
 */
#include "model/GuildChapterHistory.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildChapterHistory::Read(NetReader& reader) {
  mLastOpenChapter = reader.ReadI32();
  mLastChapterProgress = reader.ReadI64();
}

void GuildChapterHistory::Clear() { *this = GuildChapterHistory(); }

}  // namespace DataStructure
