/*
 * Reads path rows and finds one by expedition and page together.
 */
#include "tables/ExpeditionPathTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ExpeditionPathTable::Data> ExpeditionPathTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mExpeditionID = row.ReadInt32();
  data->mPage = row.ReadInt32();
  data->mPathID = row.ReadInt32();
  return data;
}

// Scans in file order, since neither id alone identifies a row; the result is null when no row has
// both.
std::shared_ptr<ExpeditionPathTable::Data> ExpeditionPathTable::Get(int32_t expeditionId, int32_t page) {
  return FirstWhere([&](const Data& row) { return row.mExpeditionID == expeditionId && row.mPage == page; });
}
