#pragma once
// GuildWarParticipantInfo: a member registered for the guild war.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildWarParticipantInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 24;

  void Read(NetReader& reader);

  int32_t mGuild = 0;
  int32_t mPlayer = 0;
  int32_t mSeason = 0;    // war season
  bool mApprove = false;  // registration approved
  bool mHidden = false;   // set aside by the guild
  int32_t mGainPoints = 0;
  int16_t mDefeatedTimesToday = 0;  // defeats on mLastDefeatedDay
  int32_t mLastDefeatedDay = 0;
};

}  // namespace DataStructure
