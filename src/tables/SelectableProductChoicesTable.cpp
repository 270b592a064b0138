#include "tables/SelectableProductChoicesTable.h"

#include "tables/TableReader.h"

void SelectableProductChoicesTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mMerchInfo = MerchInfo::Read(row);
    mDataList.AddOrUpdate(data->mKind, data);
  });
}

std::shared_ptr<MerchInfo> SelectableProductChoicesTable::getMerch(int32_t kind) {
  const auto data = getData(kind);
  return data ? data->mMerchInfo : nullptr;
}
