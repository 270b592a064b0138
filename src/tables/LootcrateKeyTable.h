#pragma once
// LootcrateKeyTable ("LootcrateKeyData"): the key that opening a loot crate takes,
// by crate kind. Columns: crate kind, key kind (the data0 of a LootcrateKey
// merchandise), keys per opening (i32 each). Keys are unique: a second row of a
// crate fails the load.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/Table.h"
#include "tables/TableRows.h"

class LootcrateKeyTable : public Table {
 public:
  struct Data {
    int32_t mLootcrateKind = 0;
    int32_t mLootKeyKind = 0;
    int32_t mLootKeyCount = 0;
  };

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "LootcrateKeyData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t crateKind) { return mDataList.Get(crateKind); }
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static inline Map mDataList;
};
