#pragma once
// FactionTable: the factions (asset "FactionData"), keyed by id, each with the faction
// it beats and its damage bonus against it. Columns: id (i32), name key (text, as it
// stands), underdog id (i32), damage rate (f32). Ids and underdogs are unique keys: a
// second faction with either is an error.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class FactionTable : public KeyedTable<FactionTable, int32_t> {
 public:
  struct Data {
    int32_t mID = 0;
    std::string mNameKey;
    int32_t mUnderdog = 0;
    float mDamageRate = 0.0f;
  };

  static constexpr std::string_view kAsset = "FactionData";
  static constexpr auto kKey = &Data::mID;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static void Clear() {
    storage().Clear();
    mByUnderdog.Clear();
  }
  // The row of the faction the given faction beats; null when either has no row.
  static std::shared_ptr<Data> GetUnderdog(int32_t id);
  // The row of the faction that beats the given one; null when none names it.
  static std::shared_ptr<Data> GetAdvantage(int32_t id);

 private:
  friend TableBase<FactionTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static inline TableRows<int32_t, int32_t> mByUnderdog;  // underdog id -> faction id
};
