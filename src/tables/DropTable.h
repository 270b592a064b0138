#pragma once
// DropTable ("DropData"): the drop pools that chapters and rewards name by a drop id.
// A pool is a list of options; an option is a merchandise (with an amount variation)
// or another pool, so pools nest. The client never rolls them: it lists everything a
// drop id can give, and checks the nesting once after loading, logging pools that
// name missing pools or reach themselves.
//
// Columns: pool kind, drop type (DropType; the first row of a pool fixes it), odds
// (out of oddsBase in an Independent pool, a weight in a Weighted one), embedded flag
// (non-zero), then for an embedded option the pool it names, otherwise merchandise
// type, data0, amount and variation. Rows of one kind add options to one pool.

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "tables/MerchInfo.h"
#include "tables/Table.h"
#include "tables/TableRows.h"

class TableReader;

class DropTable : public Table {
 public:
  static constexpr int32_t oddsBase = 10000;

  enum class DropType : int32_t {
    Independent = 1,
    Weighted = 2,
  };

  struct Option {
    int32_t mProp = 0;
    bool mIsEmbedded = false;
    MerchInfo mMerch;
    int32_t mVariation = 0;
    int32_t mPool = 0;
  };

  struct Data {
    int32_t mKind = 0;
    DropType mType = DropType::Independent;
    std::vector<Option> mOptions;
  };

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "DropData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t kind) { return mDataList.Get(kind); }
  // Copies of everything the pool can give, nested pools included, in option order;
  // with combine, stackable merchandise of the same type and data0 adds up. Each pool
  // is gathered once: a pool that reaches itself is logged as a cycle and its drops
  // are listed once. Empty for a missing pool.
  static std::vector<std::shared_ptr<MerchInfo>> AllPossibleDrops(int32_t dropId, bool combine);
  static void Clear() { mDataList.Clear(); }

 private:
  static void ParseLine(TableReader& row);
  // Verifies the nesting of every pool, logging each fault; changes nothing.
  void Check();
  bool CheckPoolReference(int32_t pool, std::vector<int32_t> trace);

  static inline Map mDataList;
  std::set<int32_t> mCheckedSet;
};
