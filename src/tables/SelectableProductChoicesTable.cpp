/*
 * Links a choice kind to its merchandise object, created once per row and shared with callers.
 */
#include "tables/SelectableProductChoicesTable.h"

#include "tables/TableReader.h"

std::shared_ptr<SelectableProductChoicesTable::Data> SelectableProductChoicesTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mMerchInfo = MerchInfo::Read(row);
  return data;
}

std::shared_ptr<MerchInfo> SelectableProductChoicesTable::getMerch(int32_t kind) {
  const auto data = getData(kind);
  // An unknown kind gives null rather than an empty MerchInfo.
  return data ? data->mMerchInfo : nullptr;
}
