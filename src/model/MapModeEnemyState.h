#pragma once
// MapModeEnemyState: the remaining life of an enemy team of four in an Explore or Maze
// run, the layout that ExploreEnemyState and MazeEnemyState share.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class MapModeEnemyState {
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

  int32_t mPlayer = 0;   // leading
  int32_t mEnemyId = 0;  // enemy id, the key (leading)
  int32_t mHp1 = 0;      // member 1 life in percent
  int32_t mCharge1 = 0;  // member 1 ultra charge
  int32_t mHp2 = 0;
  int32_t mCharge2 = 0;
  int32_t mHp3 = 0;
  int32_t mCharge3 = 0;
  int32_t mHp4 = 0;
  int32_t mCharge4 = 0;
};

}  // namespace DataStructure
