#pragma once
// PawnUpgradeTable ("PawnUpgradeData"): per hero level the experience that level
// needs and its silver and badge costs. Keyed by level; a later line for a level
// replaces the earlier one silently. Columns: level, exp, silver, badge (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/Table.h"
#include "tables/TableRows.h"

class PawnUpgradeTable : public Table {
 public:
  struct Data {
    int32_t mExp = 0;
    int32_t mSilver = 0;
    int32_t mBadge = 0;
  };

  std::string_view assetname() const override { return "PawnUpgradeData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t level) { return mRows.Get(level); }
  static const TableRows<int32_t, Data>& GetAll() { return mRows; }
  // The field of the level's row; 0 when the level has no row.
  static int32_t GetExp(int32_t level);
  static int32_t GetSilver(int32_t level);
  static int32_t GetBadge(int32_t level);

 private:
  static inline TableRows<int32_t, Data> mRows;
};
