#pragma once
// PawnStrategyTable: the default target-selection presets of the heroes (asset
// "PawnStrategyData"), keyed by preset kind. Each line adds one policy to a preset:
// preset kind (i32), target policy (i32), policy data word (i16); a preset's policies
// keep text order.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/BattleTargetPolicy.h"
#include "tables/Table.h"
#include "tables/TableRows.h"

class PawnStrategyTable : public Table {
 public:
  struct Preset {
    int32_t mKind = 0;  // not filled by loading
    std::vector<BattleTargetPolicy> mPolicy;
    std::vector<int16_t> mData;  // one per policy
  };

  std::string_view assetname() const override { return "PawnStrategyData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Preset> Get(int32_t kind) { return mRows.Get(kind); }
  static const TableRows<int32_t, Preset>& GetAll() { return mRows; }

 private:
  static inline TableRows<int32_t, Preset> mRows;
};
