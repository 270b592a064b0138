#include "tables/ResonatingCrystalUnlockTable.h"

#include "tables/TableReader.h"

void ResonatingCrystalUnlockTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mSlot = row.ReadInt32();
    data->mCostCrystal = row.ReadInt32();
    data->mCostGold = row.ReadInt32();
    mDataList.push_back(std::move(data));
  });
}

std::shared_ptr<ResonatingCrystalUnlockTable::Data> ResonatingCrystalUnlockTable::Get(int32_t slot) {
  for (const auto& row : mDataList) {
    if (row->mSlot == slot) return row;
  }
  return nullptr;
}
