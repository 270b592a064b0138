#include "tables/FestivalSeasonTable.h"

#include "tables/TableReader.h"

void FestivalSeasonTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mSeasonID = row.ReadInt32();
    data->mTitleName = row.ReadInt32();
    data->mStartTimeStamp = row.ReadInt64();
    data->mEndedTimeStamp = row.ReadInt64();
    data->mBackPathName = row.ReadString();
    data->mBackImgName = row.ReadString();
    mFestivalSeasonList.push_back(std::move(data));
  });
}

std::shared_ptr<FestivalSeasonTable::Data> FestivalSeasonTable::Get(int32_t seasonId) {
  for (const auto& row : mFestivalSeasonList) {
    if (row->mSeasonID == seasonId) return row;
  }
  return nullptr;
}
