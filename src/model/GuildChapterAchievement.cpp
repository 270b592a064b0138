/*
 * Reads one leaderboard line in wire order: guild, chapter, then the 8-byte clear time.
 */
#include "model/GuildChapterAchievement.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildChapterAchievement::Read(NetReader& reader) {
  mGuild = reader.ReadI32();
  mChapter = reader.ReadI32();
  mClearTime = reader.ReadI64();
}

}  // namespace DataStructure
