#pragma once
// LegionBattleStat: a hero's state after a Legion battle; read from the server and
// written into the battle-end request in the same layout.

#include <cstddef>
#include <cstdint>

class NetReader;
class NetPacket;

namespace DataStructure {

class LegionBattleStat {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 10;

  void Read(NetReader& reader);

  // Appends the three fields to a request: i32, i16, f32.
  void Write(NetPacket& packet) const;

  int32_t mPawnID = 0;     // 0 or less: an empty entry
  int16_t mDead = 0;       // non-zero: dead
  float mLifePercent = 0;  // remaining life, a share 0 to 1
};

}  // namespace DataStructure
