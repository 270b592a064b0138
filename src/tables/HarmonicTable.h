#pragma once
// HarmonicTable ("HarmonicData"): per harmonic set kind (a hero row's harmonic id) three
// faction-value thresholds and the harmonic (a gear kind) each grants. Rows keep file
// order; lookups take the first row of a kind. Columns: kind, then three pairs of
// threshold and harmonic kind (i32 each).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class HarmonicTable : public ListTable<HarmonicTable> {
 public:
  struct Data {
    int32_t mKind = 0;
    std::array<int32_t, 3> mRequirements{};
    std::array<int32_t, 3> mHarmonicKinds{};
  };

  static constexpr std::string_view kAsset = "HarmonicData";
  static constexpr auto kLookupKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // Appends, in threshold order, the harmonic of every threshold of the kind's row that
  // factionValue reaches; nothing when the kind has no row.
  static void AppendToList(int32_t kind, int32_t factionValue, std::vector<int32_t>& harmonics);
};
