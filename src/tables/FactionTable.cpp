#include "tables/FactionTable.h"

#include "tables/TableReader.h"

void FactionTable::Load(std::string_view text, bool ignoreMeta) {
  mRows.Clear();
  mByUnderdog.Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mID = row.ReadInt32();
    data->mNameKey = row.ReadString();
    data->mUnderdog = row.ReadInt32();
    data->mDamageRate = row.ReadFloat();
    mRows.AddUnique(data->mID, data);
    mByUnderdog.AddUnique(data->mUnderdog, std::make_shared<int32_t>(data->mID));
  });
}

std::shared_ptr<FactionTable::Data> FactionTable::GetUnderdog(int32_t id) {
  const std::shared_ptr<Data> data = mRows.Get(id);
  return data ? mRows.Get(data->mUnderdog) : nullptr;
}

std::shared_ptr<FactionTable::Data> FactionTable::GetAdvantage(int32_t id) {
  const std::shared_ptr<int32_t> faction = mByUnderdog.Get(id);
  return faction ? mRows.Get(*faction) : nullptr;
}
