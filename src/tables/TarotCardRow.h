#pragma once
// TarotCardRow: the columns a tarot cost row and a tarot card row both begin with: id,
// type (the table's own Type), then a merchandise triple (type, data 0, data 1).

#include <cstdint>
#include <memory>

#include "tables/MerchInfo.h"

class TableReader;

class TarotCardRow {
 public:
  // Reads the five columns, in that order.
  void ReadColumns(TableReader& row);
  // A new triple of the row's merchandise.
  std::shared_ptr<MerchInfo> merch() const;

  int32_t mKeyId = 0;
  int32_t mTypeId = 0;  // the table's Type
  int32_t mKindId = 0;  // MerchType
  int32_t mSubId = 0;   // data 0
  int32_t mCount = 0;   // data 1
};
