#pragma once
// MapModeEnemyInfo: an enemy placed on an Explore or Maze map, the layout that
// ExploreEnemyInfo and MazeEnemyInfo share.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/EncounterPlacement.h"

class NetReader;

namespace DataStructure {

class MapModeEnemyInfo : public EncounterPlacement {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 8 + kPlacementWireSize + 16;
  // Bytes that Parse reads: the record without its two leading fields.
  static constexpr std::size_t kParseWireSize = kWireSize - 8;

  // The whole record: the two leading fields, then what Parse reads.
  void Read(NetReader& reader);
  // The record from its third field on, for a record whose leading fields the caller
  // has read and written itself.
  void Parse(NetReader& reader);

  // The skills offered, in order, without the empty ones.
  std::vector<int32_t> GetSkillList() const;

  int32_t mPlayer = 0;  // leading
  int32_t mID = 0;      // enemy id, the key (leading)
  // The placement comes next on the wire.
  int32_t mSelectId = 0;  // id of the selection made
  int32_t mSkill1 = 0;    // skills offered after the victory; 0: none
  int32_t mSkill2 = 0;
  int32_t mSkill3 = 0;
};

}  // namespace DataStructure
