#include "tables/LootcrateKeyTable.h"

#include "tables/TableReader.h"

void LootcrateKeyTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mLootcrateKind = row.ReadInt32();
    data->mLootKeyKind = row.ReadInt32();
    data->mLootKeyCount = row.ReadInt32();
    mDataList.AddUnique(data->mLootcrateKind, data);
  });
}
