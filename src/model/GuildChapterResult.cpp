/*
 * Reads and resets a chapter outcome.
 */
#include "model/GuildChapterResult.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildChapterResult::Read(NetReader& reader) {
  mChapter = reader.ReadI32();
  // The code travels as 16 bits though the enum is 32 bits wide; its value is not range-checked.
  mResult = static_cast<GuildChapterResultCode>(reader.ReadI16());
  mTimestamp = reader.ReadI64();
}

void GuildChapterResult::Clear() { *this = GuildChapterResult(); }

}  // namespace DataStructure
