/*
 * Turns each table row into one bundle, consuming the columns strictly in file order.
 */
#include "tables/BundleTable.h"

#include "tables/TableReader.h"

std::shared_ptr<BundleTable::Data> BundleTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mNameKey = row.ReadString();
  data->mMoneyType = row.ReadInt16();
  data->mPrice = row.ReadInt32();
  data->mStartTime = row.ReadInt64();
  data->mEndTime = row.ReadInt64();
  // Five triples are fifteen columns, so empty slots must be written out too.
  data->mContent = row.ReadFixed<std::shared_ptr<MerchInfo>, kContentCount>(&MerchInfo::Read);
  return data;
}
