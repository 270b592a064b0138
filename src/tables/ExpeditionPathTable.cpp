#include "tables/ExpeditionPathTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ExpeditionPathTable::Data> ExpeditionPathTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mExpeditionID = row.ReadInt32();
  data->mPage = row.ReadInt32();
  data->mPathID = row.ReadInt32();
  return data;
}

std::shared_ptr<ExpeditionPathTable::Data> ExpeditionPathTable::Get(int32_t expeditionId, int32_t page) {
  for (const auto& data : storage()) {
    if (data->mExpeditionID == expeditionId && data->mPage == page) return data;
  }
  return nullptr;
}
