#include "tables/TalentTable.h"

#include "tables/TableReader.h"

void TalentTable::Load(std::string_view text, bool ignoreMeta) {
  mMaxKind = 0;
  mDataList.Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mPrerequisite = row.ReadInt32();
    data->mPrerequisiteLevel = row.ReadInt32();
    data->mUnlockLevel = row.ReadInt32();
    data->mTalentBookType = row.ReadEnum<TalentBookType>();
    data->mUnlockCost = row.ReadInt32();
    data->mGrowthGroupKind = row.ReadInt32();
    data->mLevelCap = row.ReadInt16();
    data->mGearKind = row.ReadInt32();
    data->mClass = row.ReadInt32();
    data->mNameKey = row.ReadString();
    data->mDescKey = row.ReadString();
    mDataList.AddUnique(data->mKind, data);
    ++mMaxKind;
  });
}
