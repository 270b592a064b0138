/*
 * Reads periodical bundles, keeps them in the order they are added, and filters that list by
 * period and payment. Added also passes each bundle's id and product id to ShopBundlesTable, so
 * loading this table feeds that one too.
 */
#include "tables/PeriodicalBundleTable.h"

#include <fmt/format.h>

#include "tables/ShopBundlesTable.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<PeriodicalBundleTable::Data> PeriodicalBundleTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mID = row.ReadInt32();
  data->mType = row.ReadEnum<PeriodicalBundleSubType>();
  data->mMoneyType = row.ReadEnum<PeriodicalBundleMoneyType>();
  data->mLevel = row.ReadInt32();
  data->mPurchaseTimes = row.ReadInt32();
  row.ReadFloat();  // not kept, but must be a number
  data->mNameKey = row.ReadString();
  data->mProductId = row.ReadString();
  data->mDiscount = row.ReadInt32();
  const size_t countColumn = row.position();
  // Read through a copy so that the cursor stays on the count, which ReadGroup takes again below.
  // The sign is checked in between, so a negative count throws before any item is read.
  data->mItemCount = TableReader(row).ReadInt32();
  if (data->mItemCount < 0) {
    throw TableError(
        fmt::format("line {0}, column {1}: item count {2} is negative", row.line(), countColumn, data->mItemCount));
  }
  data->mItems = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  return data;
}

void PeriodicalBundleTable::Added(const std::shared_ptr<Data>& data) {
  mDatas.push_back(data);
  ShopBundlesTable::AddData(ShopType::PeriodicalBundle, data->mID, data->mProductId);
}

void PeriodicalBundleTable::Clear() {
  // The storage and mDatas are emptied together; otherwise GetByType would still return bundles
  // that a lookup by id no longer finds.
  storage().Clear();
  mDatas.clear();
}

PeriodicalBundleTable::Rows PeriodicalBundleTable::GetByType(PeriodicalBundleSubType type) {
  Rows rows;
  for (const auto& row : mDatas) {
    // Only the pointer is copied, so the caller shares the row with the table.
    if (row->mType == type) rows.push_back(row);
  }
  return rows;
}

PeriodicalBundleTable::Rows PeriodicalBundleTable::GetFreeBundles(PeriodicalBundleSubType type) {
  Rows rows;
  for (const auto& row : mDatas) {
    if (row->mType == type && row->mMoneyType == PeriodicalBundleMoneyType::Free) rows.push_back(row);
  }
  return rows;
}
