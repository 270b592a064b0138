#include "tables/MarketshopTable.h"

#include "tables/TableReader.h"

void MarketshopTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mType = row.ReadEnum<DataType>();
    data->mGroup = row.ReadInt16();
    data->mPrice = row.ReadInt32();
    data->mLimitCnt = row.ReadInt32();
    data->mMerchandise = MerchInfo::Read(row);
    data->mLimitVIP = row.ReadInt32();
    data->mLimitPoint = row.ReadInt32();
    data->mLimitPlayerLv = row.ReadInt32();
    mDataList.AddUnique(data->mKind, data);
  });
}
