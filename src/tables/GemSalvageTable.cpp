#include "tables/GemSalvageTable.h"

#include <fmt/format.h>

#include "tables/TableReader.h"

std::shared_ptr<GemSalvageTable::Data> GemSalvageTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRarity = row.ReadInt32();
  data->mMoneyGain = row.ReadInt32();
  data->mDustGain = row.ReadInt32();
  if (data->mRarity < 1 || data->mRarity > kMaxRarity) {
    throw TableError(
        fmt::format("line {0}, column 0: rarity {1} is outside 1 to {2}", row.line(), data->mRarity, kMaxRarity));
  }
  return data;
}
