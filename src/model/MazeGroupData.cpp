/*
 * Reads an event group in wire order, five 32-bit scalars followed by 3 + 5 array values, and
 * resets the scalars alone.
 */
#include "model/MazeGroupData.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void MazeGroupData::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mGroupId = reader.ReadI32();
  mState = static_cast<MazeGroupType>(reader.ReadI32());
  mRoomIndex = reader.ReadI32();
  mSelectIndex = reader.ReadI32();
  WireRecord::ReadArray(reader, mSelections);
  WireRecord::ReadArray(reader, mShopItems);
}

void MazeGroupData::Clear() {
  mPlayer = 0;
  mGroupId = 0;
  // This gives 0, which no enumerator names, so a cleared group matches none of the four states.
  mState = MazeGroupType{};
  mRoomIndex = 0;
  mSelectIndex = 0;
}

}  // namespace DataStructure
