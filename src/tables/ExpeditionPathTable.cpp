#include "tables/ExpeditionPathTable.h"

#include "tables/TableReader.h"

void ExpeditionPathTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mExpeditionID = row.ReadInt32();
    data->mPage = row.ReadInt32();
    data->mPathID = row.ReadInt32();
    mData.push_back(data);
  });
}

std::shared_ptr<ExpeditionPathTable::Data> ExpeditionPathTable::Get(int32_t expeditionId, int32_t page) {
  for (const auto& data : mData) {
    if (data->mExpeditionID == expeditionId && data->mPage == page) return data;
  }
  return nullptr;
}
