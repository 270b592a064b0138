#pragma once
// LegionSkill: a skill owned by a Legion hero.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class LegionSkill {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  int32_t mID = 0;    // skill id (key)
  int32_t mKind = 0;  // gear-table kind of the skill
  int32_t mPawn = 0;  // owning hero id
};

}  // namespace DataStructure
