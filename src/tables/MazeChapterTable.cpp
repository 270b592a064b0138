/*
 * Reads the zone rows and answers questions about their order within a chapter, going from a zone
 * index to its row and from there to rows sharing its chapter.
 */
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
  const auto row = FirstWhere([&](const Data& data) { return data.mChapterId == chapterId && data.mZoneId == zoneId; });
  return row ? row->mKeyId : zoneId;
}

MazeChapterTable::Rows MazeChapterTable::GetChapterZones(int32_t zoneIndex) {
  const auto zone = Get(zoneIndex);
  if (!zone) return {};
  return All(&Data::mChapterId, zone->mChapterId);
}

int32_t MazeChapterTable::GetNextIndex(int32_t zoneIndex) {
  const auto zone = Get(zoneIndex);
  if (!zone) return 0;
  // Text order decides, not the smallest greater index: for one chapter with keys 3, 5, 4, zone 3
  // leads to 5, and so does 4.
  const auto next =
      FirstWhere([&](const Data& data) { return data.mChapterId == zone->mChapterId && data.mKeyId > zoneIndex; });
  return next ? next->mKeyId : 0;
}
