#include "tables/MazeChapterTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MazeChapterTable::Data> MazeChapterTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mChapterId = row.ReadInt32();
  data->mZoneId = row.ReadInt32();
  data->mLevel = row.ReadInt32();
  data->mRewardId = row.ReadInt32();
  data->mStarLevel = row.ReadInt32();
  return data;
}

int32_t MazeChapterTable::GetZoneIndex(int32_t chapterId, int32_t zoneId) {
  for (const auto& row : storage()) {
    if (row->mChapterId == chapterId && row->mZoneId == zoneId) return row->mKeyId;
  }
  return zoneId;
}

MazeChapterTable::Rows MazeChapterTable::GetChapterZones(int32_t zoneIndex) {
  const auto zone = Get(zoneIndex);
  if (!zone) return {};
  return All(&Data::mChapterId, zone->mChapterId);
}

int32_t MazeChapterTable::GetNextIndex(int32_t zoneIndex) {
  const auto zone = Get(zoneIndex);
  if (!zone) return 0;
  for (const auto& row : storage()) {
    if (row->mChapterId == zone->mChapterId && row->mKeyId > zoneIndex) return row->mKeyId;
  }
  return 0;
}
