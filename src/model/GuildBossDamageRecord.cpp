/*
 * Reads a member's boss damage record and copies its running figures from another one. The fields
 * are packed as 4 + 8 + 8 + 2 + 4 = 26 bytes.
 */
#include "model/GuildBossDamageRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void GuildBossDamageRecord::Read(NetReader& reader) {
  mContributor = reader.ReadI32();
  mTotalDamage = reader.ReadI64();
  mLastUpdateTime = reader.ReadI64();
  mAttempts = reader.ReadI16();
  mChapter = reader.ReadI32();
}

void GuildBossDamageRecord::OverwriteWith(const GuildBossDamageRecord& other) {
  mContributor = other.mContributor;
  mTotalDamage = other.mTotalDamage;
  mLastUpdateTime = other.mLastUpdateTime;
  mAttempts = other.mAttempts;
}

}  // namespace DataStructure
