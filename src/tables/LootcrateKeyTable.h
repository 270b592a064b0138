#pragma once
// LootcrateKeyTable ("LootcrateKeyData"): the key that opening a loot crate takes,
// by crate kind. Columns: crate kind, key kind (the data0 of a LootcrateKey
// merchandise), keys per opening (i32 each). Keys are unique: a second row of a
// crate fails the load.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class LootcrateKeyTable : public KeyedTable<LootcrateKeyTable, int32_t> {
 public:
  struct Data {
    int32_t mLootcrateKind = 0;
    int32_t mLootKeyKind = 0;
    int32_t mLootKeyCount = 0;
  };

  static constexpr std::string_view kAsset = "LootcrateKeyData";
  static constexpr auto kKey = &Data::mLootcrateKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
