#pragma once
// MapModeEnemyInfo: an enemy placed on an Explore or Maze map, the layout that
// ExploreEnemyInfo and MazeEnemyInfo share.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/RealmEncounterFlags.h"
#include "model/RealmEncounterState.h"
#include "tables/RealmEncounterType.h"

class NetReader;

namespace DataStructure {

class MapModeEnemyInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 40;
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
  int16_t mZone = 0;
  RealmEncounterType mType{};
  int32_t mKind = 0;  // row of the mode's enemy table
  RealmEncounterFlags mFlags{};
  RealmEncounterState mState{};
  int16_t mWorth = 0;  // reward worth
  int16_t mLevel = 0;
  int32_t mSelectId = 0;  // id of the selection made
  int32_t mSkill1 = 0;    // skills offered after the victory; 0: none
  int32_t mSkill2 = 0;
  int32_t mSkill3 = 0;
};

}  // namespace DataStructure
