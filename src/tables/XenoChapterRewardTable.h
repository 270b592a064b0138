#pragma once
// XenoChapterRewardTable ("XenoChapterRewardData"): the catalog rewards of the Xeno
// events by event, catalog and difficulty: three reward steps (earned at the star
// counts the shared constants fix per step) of six slots each; the popup leaves out
// slots of type 0.
//
// Rows are keyed by Hash, the event, catalog and difficulty packed into 64 bits (event
// above, then 16 bits each), so every triple has a key of its own; a second row of the
// same triple fails the load, and so does a row whose catalog lies outside 0 to 65535,
// the catalogs the key holds.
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

class XenoChapterRewardTable : public KeyedTable<XenoChapterRewardTable, int64_t> {
 public:
  static constexpr size_t kSteps = 3;
  static constexpr size_t kSlots = 6;
  static constexpr int32_t kMaxCatalog = 0xFFFF;

  struct Data {
    int32_t mXeno = 0;
    int32_t mCatalog = 0;
    int16_t mDifficulty = 0;
    std::array<std::array<std::shared_ptr<MerchInfo>, kSlots>, kSteps> mRewards;  // [step][slot]
  };

  static constexpr std::string_view kAsset = "XenoChapterRewardData";
  // Reads a row; a catalog outside 0 to kMaxCatalog fails it.
  static std::shared_ptr<Data> ReadRow(TableReader& row);
  static int64_t KeyOf(const Data& data) { return Hash(data.mXeno, data.mCatalog, data.mDifficulty); }

  // The composite key of an event, a catalog (0 to kMaxCatalog) and a difficulty.
  static int64_t Hash(int32_t xeno, int32_t catalog, int16_t difficulty);
  // The row of that event, catalog and difficulty; null when there is none.
  static std::shared_ptr<Data> Get(int32_t xeno, int32_t catalog, int16_t difficulty);
};
