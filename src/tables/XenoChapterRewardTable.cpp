/*
 * Reads the rewards of one xeno, catalog and difficulty per row, and packs these three numbers
 * into one 64-bit key for the lookup.
 */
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
  // The key has just 16 bits for the catalog, so a value out of range is refused here.
  if (data->mCatalog < 0 || data->mCatalog > kMaxCatalog) {
    throw TableError(fmt::format("line {0}: xeno {1} catalog {2} is outside 0 to {3}", row.line(), data->mXeno,
                                 data->mCatalog, kMaxCatalog));
  }
  return data;
}

int64_t XenoChapterRewardTable::Hash(int32_t xeno, int32_t catalog, int16_t difficulty) {
  // The unsigned casts stop a negative part from spreading its sign bits over its neighbours. Xeno
  // 1, catalog 2, difficulty 3 give 0x0000000100020003.
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(xeno)) << 32) |
                       (static_cast<uint64_t>(static_cast<uint16_t>(catalog)) << 16) |
                       static_cast<uint64_t>(static_cast<uint16_t>(difficulty));
  return static_cast<int64_t>(key);
}

std::shared_ptr<XenoChapterRewardTable::Data> XenoChapterRewardTable::Get(int32_t xeno, int32_t catalog,
                                                                          int16_t difficulty) {
  // Without this test catalog 65538 would be cut to 2 and find that catalog's row.
  if (catalog < 0 || catalog > kMaxCatalog) return nullptr;
  return storage().Get(Hash(xeno, catalog, difficulty));
}
