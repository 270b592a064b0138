#pragma once
// GemHarmonicTable ("GemHarmonicData"): which harmonic (a gear kind) a gem element
// grants at which element value. Rows keep file order. Columns: element, requirement,
// harmonic kind (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class GemHarmonicTable : public ListTable<GemHarmonicTable> {
 public:
  struct Data {
    int32_t mElement = 0;
    int32_t mRequirement = 0;
    int32_t mHarmonicKind = 0;
  };

  static constexpr std::string_view kAsset = "GemHarmonicData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // Row number index (from 0, file order) among the rows of the element, or null.
  static std::shared_ptr<Data> Get(int32_t element, int32_t index);
  // Appends, in file order, the harmonic of every row of the element whose
  // requirement elementValue reaches.
  static void AppendToList(int32_t element, int32_t elementValue, std::vector<int32_t>& harmonics);
};
