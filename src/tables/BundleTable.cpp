#include "tables/BundleTable.h"

#include "tables/TableReader.h"

void BundleTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mNameKey = row.ReadString();
    data->mMoneyType = row.ReadInt16();
    data->mPrice = row.ReadInt32();
    data->mStartTime = row.ReadInt64();
    data->mEndTime = row.ReadInt64();
    data->mContent = row.ReadFixed<std::shared_ptr<MerchInfo>, kContentCount>(&MerchInfo::Read);
    mDataList.AddUnique(data->mKind, data);
  });
}
