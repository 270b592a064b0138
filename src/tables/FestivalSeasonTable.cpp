/*
 * Reads the season rows and finds one by season id.
 */
#include "tables/FestivalSeasonTable.h"

#include "tables/TableReader.h"

std::shared_ptr<FestivalSeasonTable::Data> FestivalSeasonTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mSeasonID = row.ReadInt32();
  // The title is a number here, unlike the two picture texts below.
  data->mTitleName = row.ReadInt32();
  data->mStartTimeStamp = row.ReadInt64();
  data->mEndedTimeStamp = row.ReadInt64();
  data->mBackPathName = row.ReadString();
  data->mBackImgName = row.ReadString();
  return data;
}

// A linear search in text order, so an earlier row hides later ones with the same id.
std::shared_ptr<FestivalSeasonTable::Data> FestivalSeasonTable::Get(int32_t seasonId) {
  return First(&Data::mSeasonID, seasonId);
}
