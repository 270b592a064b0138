/*
 * Turns each tutor line into a record; the reads follow the column order, so they cannot be
 * rearranged.
 */
#include "tables/RealmTutorTable.h"

#include "tables/TableReader.h"

std::shared_ptr<RealmTutorTable::Data> RealmTutorTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mSkillKind = row.ReadInt32();
  data->mZoneLevelMin = row.ReadInt32();
  data->mZoneLevelMax = row.ReadInt32();
  data->mWeight = row.ReadInt32();
  data->mMaxUse = row.ReadInt32();
  data->mInitialPrice = row.ReadInt32();
  data->mPriceGrowth = row.ReadInt32();
  // This column is 16 bits wide, unlike the others.
  data->mIsFirstZoneTutor = row.ReadInt16();
  return data;
}
