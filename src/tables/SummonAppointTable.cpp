#include "tables/SummonAppointTable.h"

#include "tables/TableReader.h"

void SummonAppointTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKeyId = row.ReadInt32();
    data->mMerchPawn = MerchInfo::Read(row);
    mData.push_back(std::move(data));
  });
}

std::shared_ptr<SummonAppointTable::Data> SummonAppointTable::Get(int32_t id) {
  for (const auto& row : mData) {
    if (row->mKeyId == id) return row;
  }
  return nullptr;
}
