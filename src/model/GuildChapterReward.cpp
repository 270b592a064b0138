/*
 * Fills a claim record from 12 bytes: chapter first, then time.
 */
#include "model/GuildChapterReward.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildChapterReward::Read(NetReader& reader) {
  mChapter = reader.ReadI32();
  mTime = reader.ReadI64();
}

}  // namespace DataStructure
