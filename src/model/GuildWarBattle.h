#pragma once
// GuildWarBattle: a fought guild war battle; the arrays hold side 1, then side 2.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildWarBattle {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 41;

  void Read(NetReader& reader);

  int64_t mTime = 0;
  int32_t mSeason = 0;
  std::array<int32_t, 2> mGuild{};
  std::array<int32_t, 2> mPlayer{};
  std::array<int32_t, 2> mScore{};
  bool mHidden = false;  // the battle's teams are hidden
  int32_t mWinner = 0;
};

}  // namespace DataStructure
