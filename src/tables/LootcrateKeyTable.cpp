/*
 * Reads a line's three columns in text order into a new row keyed by crate kind.
 */
#include "tables/LootcrateKeyTable.h"

#include "tables/TableReader.h"

std::shared_ptr<LootcrateKeyTable::Data> LootcrateKeyTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLootcrateKind = row.ReadInt32();
  data->mLootKeyKind = row.ReadInt32();
  data->mLootKeyCount = row.ReadInt32();
  return data;
}
