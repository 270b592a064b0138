#pragma once
// XenoChapterRewardTable ("XenoChapterRewardData"): the catalog rewards of the Xeno
// events by event, catalog and difficulty: three reward steps (earned at the star
// counts the shared constants fix per step) of six slots each; the popup leaves out
// slots of type 0.
//
// Rows are keyed by Hash (xeno x 121 + catalog x 11 + difficulty), which tells rows
// apart while catalog and difficulty stay within 0 to 10; keys are unique, so a second
// row of the same event, catalog and difficulty fails the load, and so does a row of
// another triple that lands on a key already held (named as such). Get checks the
// triple of the row it finds, so it never answers another triple's row.
//
// Columns: xeno kind (i32), catalog (i32), difficulty (i16), then 18 reward triples,
// step by step, six slots per step. 57 columns.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class XenoChapterRewardTable : public KeyedTable<XenoChapterRewardTable, int32_t> {
 public:
  static constexpr size_t kSteps = 3;
  static constexpr size_t kSlots = 6;

  struct Data {
    int32_t mXeno = 0;
    int32_t mCatalog = 0;
    int16_t mDifficulty = 0;
    std::array<std::array<std::shared_ptr<MerchInfo>, kSlots>, kSteps> mRewards;  // [step][slot]
  };

  static constexpr std::string_view kAsset = "XenoChapterRewardData";
  // Reads a row and fails it when another triple already holds its key.
  static std::shared_ptr<Data> ReadRow(TableReader& row);
  static int32_t KeyOf(const Data& data) { return Hash(data.mXeno, data.mCatalog, data.mDifficulty); }

  // The composite key, in 32-bit arithmetic (wrapping like the server's).
  static int32_t Hash(int32_t xeno, int32_t catalog, int16_t difficulty);
  // The row of that event, catalog and difficulty; null when there is none.
  static std::shared_ptr<Data> Get(int32_t xeno, int32_t catalog, int16_t difficulty);
};
