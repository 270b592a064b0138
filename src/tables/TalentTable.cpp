/*
 * Turns each text row of the talent table into a Data and counts the rows as they are added.
 */
#include "tables/TalentTable.h"

#include "tables/TableReader.h"

std::shared_ptr<TalentTable::Data> TalentTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mPrerequisite = row.ReadInt32();
  data->mPrerequisiteLevel = row.ReadInt32();
  data->mUnlockLevel = row.ReadInt32();
  data->mTalentBookType = row.ReadEnum<TalentBookType>();
  data->mUnlockCost = row.ReadInt32();
  data->mGrowthGroupKind = row.ReadInt32();
  // The column is read as 16 bits and widened, so a cap lies within -32768 to 32767.
  data->mLevelCap = row.ReadInt16();
  data->mGearKind = row.ReadInt32();
  data->mClass = row.ReadInt32();
  data->mNameKey = row.ReadString();
  data->mDescKey = row.ReadString();
  return data;
}

void TalentTable::Added(const std::shared_ptr<Data>&) { ++mMaxKind; }
