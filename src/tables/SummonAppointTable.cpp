/*
 * Parses a line into an id and the appointed hero's merchandise, accepting repeated ids.
 */
#include "tables/SummonAppointTable.h"

#include "tables/TableReader.h"

std::shared_ptr<SummonAppointTable::Data> SummonAppointTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mMerchPawn = MerchInfo::Read(row);
  return data;
}
