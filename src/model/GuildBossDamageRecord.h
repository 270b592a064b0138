#pragma once
// GuildBossDamageRecord: one member's damage to a guild chapter boss.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildBossDamageRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 26;

  void Read(NetReader& reader);

  // Takes contributor, total damage, last update time and attempts of another record; the
  // chapter stays.
  void OverwriteWith(const GuildBossDamageRecord& other);

  int32_t mContributor = 0;  // member (player id)
  int64_t mTotalDamage = 0;
  int64_t mLastUpdateTime = 0;  // time of the last attempt
  int16_t mAttempts = 0;
  int32_t mChapter = 0;
};

}  // namespace DataStructure
