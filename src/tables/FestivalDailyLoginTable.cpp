#include "tables/FestivalDailyLoginTable.h"

#include "tables/TableReader.h"

void FestivalDailyLoginTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mIndex = row.ReadInt32();
    data->mSeasonID = row.ReadInt32();
    data->mLoginOrder = row.ReadInt16();
    for (auto& reward : data->mRewards) reward = MerchInfo::Read(row);
    mFestivalDailyLoginList.push_back(std::move(data));
  });
}
