#pragma once
// MazeGroupData: the Maze event group of the current room.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/MazeGroupType.h"

class NetReader;

namespace DataStructure {

class MazeGroupData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 52;

  void Read(NetReader& reader);

  // Player, group, state, room and choice index 0; the choice values and shop rows stay.
  void Clear();

  int32_t mPlayer = 0;
  int32_t mGroupId = 0;  // row of the Maze group table
  MazeGroupType mState{};
  int32_t mRoomIndex = 0;                // room of the group on the zone map
  int32_t mSelectIndex = 0;              // index of the choice taken
  std::array<int32_t, 3> mSelections{};  // value of each offered choice (for an enemy choice, the enemy id)
  std::array<int32_t, 5> mShopItems{};   // rows of the Maze shop offered by the group's shop; 0: empty place
};

}  // namespace DataStructure
