#pragma once
// MapModePawnState: a hero's remaining life in an Explore or Maze run, the layout that
// ExplorePawnState and MazePawnState share.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class MapModePawnState {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;
  // Bytes that Parse reads: the record without its two leading fields.
  static constexpr std::size_t kParseWireSize = kWireSize - 8;

  // The whole record: the two leading fields, then what Parse reads.
  void Read(NetReader& reader);
  // The record from its third field on, for a record whose leading fields the caller
  // has read and written itself.
  void Parse(NetReader& reader);

  int32_t mPlayer = 0;  // leading
  int32_t mPawnId = 0;  // hero id, the key (leading)
  int32_t mHp = 0;      // remaining life in percent, 0 to 100
  int32_t mCharge = 0;  // ultra charge
};

}  // namespace DataStructure
