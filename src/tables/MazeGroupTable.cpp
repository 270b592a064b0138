/*
 * Reads event groups with their fixed choices, and finds a group's neighbours through its zone
 * index.
 */
#include "tables/MazeGroupTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MazeGroupTable::Data> MazeGroupTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mZoneIndex = row.ReadInt32();
  data->mIsBoss = row.ReadInt32();
  for (Selection& selection : data->mSelections) {
    selection.mType = row.ReadEnum<MazeSelectionType>();
    selection.mData = row.ReadInt32();
  }
  return data;
}

// The result includes the group asked for: if groups 1 and 2 share a zone, either id returns both.
MazeGroupTable::Rows MazeGroupTable::GetGroupList(int32_t eventId) {
  const auto group = Get(eventId);
  if (!group) return {};
  return All(&Data::mZoneIndex, group->mZoneIndex);
}
