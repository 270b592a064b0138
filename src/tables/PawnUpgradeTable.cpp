#include "tables/PawnUpgradeTable.h"

#include "tables/TableReader.h"

void PawnUpgradeTable::Load(std::string_view text, bool ignoreMeta) {
  mRows.Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const int32_t level = row.ReadInt32();
    auto data = std::make_shared<Data>();
    data->mExp = row.ReadInt32();
    data->mSilver = row.ReadInt32();
    data->mBadge = row.ReadInt32();
    mRows.AddOrUpdate(level, data);
  });
}

int32_t PawnUpgradeTable::GetExp(int32_t level) {
  const auto data = mRows.Get(level);
  return data ? data->mExp : 0;
}

int32_t PawnUpgradeTable::GetSilver(int32_t level) {
  const auto data = mRows.Get(level);
  return data ? data->mSilver : 0;
}

int32_t PawnUpgradeTable::GetBadge(int32_t level) {
  const auto data = mRows.Get(level);
  return data ? data->mBadge : 0;
}
