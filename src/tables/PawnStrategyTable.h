#pragma once
// PawnStrategyTable: the default target-selection presets of the heroes (asset
// "PawnStrategyData"), keyed by preset kind. Each line adds one policy to a preset:
// preset kind (i32), target policy (i32), policy data word (i16); a preset's policies
// keep text order. The lines are the rows; the presets are an index filled as rows
// are added.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/BattleTargetPolicy.h"
#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class PawnStrategyTable : public ListTable<PawnStrategyTable> {
 public:
  struct Data {
    int32_t mKind = 0;
    BattleTargetPolicy mPolicy = BattleTargetPolicy::Default;
    int16_t mData = 0;
  };

  struct Preset {
    int32_t mKind = 0;  // not filled by loading
    std::vector<BattleTargetPolicy> mPolicy;
    std::vector<int16_t> mData;  // one per policy
  };

  static constexpr std::string_view kAsset = "PawnStrategyData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Preset> Get(int32_t kind) { return mPresets.Get(kind); }
  static const TableRows<int32_t, Preset>& GetAll() { return mPresets; }
  static void Clear() {
    ListTable::Clear();
    mPresets.Clear();
  }

 private:
  friend TableBase<PawnStrategyTable>;
  static void Added(const std::shared_ptr<Data>& row);

  static inline TableRows<int32_t, Preset> mPresets;
};
