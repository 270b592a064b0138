#pragma once
// LeaderboardEntry: a line of a leaderboard.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class LeaderboardEntry {
 public:
  LeaderboardEntry() = default;
  LeaderboardEntry(int32_t player, int64_t score, int64_t time, uint32_t rank)
      : mPlayer(player), mScore(score), mTime(time), mRank(rank) {}

  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 24;

  void Read(NetReader& reader);

  int32_t mPlayer = 0;
  int64_t mScore = 0;
  int64_t mTime = 0;
  uint32_t mRank = 0;
};

}  // namespace DataStructure
