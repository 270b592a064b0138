#include "tables/XenoChapterRewardTable.h"

#include <fmt/format.h>

#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<XenoChapterRewardTable::Data> XenoChapterRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mXeno = row.ReadInt32();
  data->mCatalog = row.ReadInt32();
  data->mDifficulty = row.ReadInt16();
  for (auto& step : data->mRewards) {
    for (auto& slot : step) slot = MerchInfo::Read(row);
  }
  const int32_t key = Hash(data->mXeno, data->mCatalog, data->mDifficulty);
  if (const auto held = storage().Get(key); held && (held->mXeno != data->mXeno || held->mCatalog != data->mCatalog ||
                                                     held->mDifficulty != data->mDifficulty)) {
    throw TableError(
        fmt::format("line {0}: xeno {1} catalog {2} difficulty {3} shares the key {4} of xeno {5} "
                    "catalog {6} difficulty {7}",
                    row.line(), data->mXeno, data->mCatalog, data->mDifficulty, key, held->mXeno, held->mCatalog,
                    held->mDifficulty));
  }
  return data;
}

int32_t XenoChapterRewardTable::Hash(int32_t xeno, int32_t catalog, int16_t difficulty) {
  const uint32_t key = static_cast<uint32_t>(xeno) * 121u + static_cast<uint32_t>(catalog) * 11u +
                       static_cast<uint32_t>(static_cast<int32_t>(difficulty));
  return static_cast<int32_t>(key);
}

std::shared_ptr<XenoChapterRewardTable::Data> XenoChapterRewardTable::Get(int32_t xeno, int32_t catalog,
                                                                          int16_t difficulty) {
  const auto row = storage().Get(Hash(xeno, catalog, difficulty));
  if (!row || row->mXeno != xeno || row->mCatalog != catalog || row->mDifficulty != difficulty) return nullptr;
  return row;
}
