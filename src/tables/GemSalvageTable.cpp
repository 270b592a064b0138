#include "tables/GemSalvageTable.h"

#include <fmt/format.h>

#include "tables/TableReader.h"

void GemSalvageTable::Load(std::string_view text, bool ignoreMeta) {
  // Not emptied first: rarities without a line keep their earlier rows.
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const int32_t rarity = row.ReadInt32();
    auto data = std::make_shared<Data>();
    data->mMoneyGain = row.ReadInt32();
    data->mDustGain = row.ReadInt32();
    if (rarity < 1 || rarity > kMaxRarity) {
      throw TableError(fmt::format("line {0}, column 0: rarity {1} is outside 1 to {2}", row.line(), rarity, kMaxRarity));
    }
    mDataList[static_cast<size_t>(rarity - 1)] = std::move(data);
  });
}

std::shared_ptr<GemSalvageTable::Data> GemSalvageTable::Get(int32_t rarity) {
  if (rarity < 1 || rarity > kMaxRarity) return nullptr;
  return mDataList[static_cast<size_t>(rarity - 1)];
}
