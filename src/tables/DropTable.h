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

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class DropTable : public KeyedTable<DropTable, int32_t> {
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

  static constexpr std::string_view kAsset = "DropData";
  static constexpr auto kKey = &Data::mKind;
  static void ReadLine(TableReader& row);

  // Copies of everything the pool can give, nested pools included, in option order;
  // with combine, stackable merchandise of the same type and data0 adds up. Each pool
  // is gathered once: a pool that reaches itself is logged as a cycle and its drops
  // are listed once. Empty for a missing pool.
  static std::vector<std::shared_ptr<MerchInfo>> AllPossibleDrops(int32_t dropId, bool combine);

 private:
  friend class TableBase<DropTable>;
  // Verifies the nesting of every pool once the text is stored, logging each fault;
  // changes nothing.
  static void Loaded();
  // `checked` holds the pools already verified.
  static bool CheckPoolReference(int32_t pool, std::vector<int32_t> trace, std::set<int32_t>& checked);
};
