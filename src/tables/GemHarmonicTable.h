#pragma once
// GemHarmonicTable ("GemHarmonicData"): which harmonic (a gear kind) a gem element
// grants at which element value. Rows keep file order. Columns: element, requirement,
// harmonic kind (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/Table.h"

class GemHarmonicTable : public Table {
 public:
  struct Data {
    int32_t mElement = 0;
    int32_t mRequirement = 0;
    int32_t mHarmonicKind = 0;
  };

  std::string_view assetname() const override { return "GemHarmonicData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // Row number index (from 0, file order) among the rows of the element, or null.
  static std::shared_ptr<Data> Get(int32_t element, int32_t index);
  // Appends, in file order, the harmonic of every row of the element whose
  // requirement elementValue reaches.
  static void AppendToList(int32_t element, int32_t elementValue, std::vector<int32_t>& harmonics);
  static const std::vector<std::shared_ptr<Data>>& GetAll() { return mDataList; }
  static void Clear() { mDataList.clear(); }

 private:
  static inline std::vector<std::shared_ptr<Data>> mDataList;
};
