/*
 * Sorts festival entries into four static lists by data type as the lines are read. The season
 * getters filter one list through OfSeason, while Get searches one for a single entry. Clear
 * empties all four, because reading only appends and a second load would otherwise repeat the
 * rows.
 */
#include "tables/FestivalEventTable.h"

#include "tables/TableReader.h"

void FestivalEventTable::ReadLine(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mIndex = row.ReadInt32();
  data->mSeasonID = row.ReadInt32();
  data->mDataType = row.ReadEnum<DataType>();
  data->mQuestTab = row.ReadInt16();
  data->mSubKind = row.ReadInt32();
  data->mRewardPoint = row.ReadInt32();
  // All six columns are read before this choice, so a line of an unlisted type still has to parse
  // before it is dropped.
  switch (data->mDataType) {
    case DataType::LoginData:
      mFestivalDailyList.push_back(std::move(data));
      break;
    case DataType::QuestData:
      mFestivalQuestList.push_back(std::move(data));
      break;
    case DataType::ShopData:
      mFestivalShopList.push_back(std::move(data));
      break;
    case DataType::BundleData:
      mFestivalBundleList.push_back(std::move(data));
      break;
    default:
      break;
  }
}

void FestivalEventTable::Clear() {
  mFestivalDailyList.clear();
  mFestivalQuestList.clear();
  mFestivalShopList.clear();
  mFestivalBundleList.clear();
}

// The returned vector is new but shares its row objects with the table, so changing a row through
// it changes the table's row too.
FestivalEventTable::Rows FestivalEventTable::OfSeason(const Rows& rows, int32_t seasonId) {
  Rows season;
  for (const auto& row : rows) {
    if (row->mSeasonID == seasonId) season.push_back(row);
  }
  return season;
}

std::shared_ptr<FestivalEventTable::Data> FestivalEventTable::Get(int16_t dataType, int32_t seasonId, int32_t subKind) {
  const Rows* rows = nullptr;
  switch (static_cast<DataType>(dataType)) {
    case DataType::BundleData:
      rows = &mFestivalBundleList;
      break;
    case DataType::QuestData:
      rows = &mFestivalQuestList;
      break;
    case DataType::LoginData:
      rows = &mFestivalDailyList;
      break;
    default:
      return nullptr;
  }
  for (const auto& row : *rows) {
    if (row->mSeasonID == seasonId && row->mSubKind == subKind) return row;
  }
  return nullptr;
}
