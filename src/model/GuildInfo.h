#pragma once
// GuildInfo: a guild; an id below 1 means no guild.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class GuildInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 527;

  void Read(NetReader& reader);

  void Clear() { mID = 0; }
  bool Empty() const { return mID < 1; }
  // Every field of the other guild but its war points and their update time.
  void Assign(const GuildInfo& other);

  int32_t mID = 0;
  int16_t mLevel = 0;
  int32_t mHeader = 0;      // the guild's head
  uint16_t mNumber = 0;     // members
  bool mNeedCheck = false;  // applications need approval
  uint16_t mLimit = 0;      // the account level a member needs
  int16_t mIcon = 0;
  int64_t mLastResign = 0;  // last resignation
  int64_t mCreateTime = 0;
  int64_t mLastRecruitTime = 0;  // last recruitment notice
  int64_t mLastGetExp = 0;       // last experience gain
  int32_t mExp = 0;
  int32_t mGuildWarSeason = 0;
  int32_t mGuildWarPoints = 0;
  int64_t mGuildWarPointsUpdateTime = 0;
  std::string mName;
  std::string mIntro;          // introduction
  std::string mPronouncement;  // pronouncement to the members
};

}  // namespace DataStructure
