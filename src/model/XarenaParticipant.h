#pragma once
// XarenaParticipant: a Xarena player, as a rival or a ladder entry.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class XarenaParticipant {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 58;

  void Read(NetReader& reader);

  int32_t mServerID = 0;
  int32_t mID = 0;  // player id
  int32_t mRank = 0;
  std::array<int16_t, 3> mDefenseTeams{};  // team number placed in each of the three defence slots
  std::array<int32_t, 3> mBattlePower{};   // power rating of each defence team
  int32_t mChallenger = 0;                 // player challenging it now
  int64_t mReserveTime = 0;
  int64_t mLockedTime = 0;
  int64_t mRankedTime = 0;  // time the rank was reached
};

}  // namespace DataStructure
