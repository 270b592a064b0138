#include "tables/ResonatingCrystalUpgradeTable.h"

#include "tables/TableReader.h"

void ResonatingCrystalUpgradeTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mLevel = row.ReadInt32();
    data->mCostSilver = row.ReadInt32();
    data->mCostExp = row.ReadInt32();
    mDataList.push_back(std::move(data));
  });
}

std::shared_ptr<ResonatingCrystalUpgradeTable::Data> ResonatingCrystalUpgradeTable::Get(int32_t level) {
  for (const auto& row : mDataList) {
    if (row->mLevel == level) return row;
  }
  return nullptr;
}
