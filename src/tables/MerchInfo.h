#pragma once
// MerchInfo: a merchandise triple, what a reward, price or shop slot hands out:
// its type, a kind or index (mData0) and an amount (mData1). Tables create their
// triples once at load and hand them out shared.

#include <cstdint>
#include <memory>

#include "tables/MerchType.h"

class TableReader;

class MerchInfo {
 public:
  // Sets the three fields; the type is stored as given, named or not.
  void Set(int32_t type, int32_t data0, int32_t data1);
  // A triple of the three values.
  static MerchInfo Of(MerchType type, int32_t data0, int32_t data1) {
    MerchInfo m;
    m.mType = type;
    m.mData0 = data0;
    m.mData1 = data1;
    return m;
  }

  // Three i32 columns of a table row, type, data0, data1, read into a new triple.
  static std::shared_ptr<MerchInfo> Read(TableReader& reader);
  // A new triple of a row's merchandise columns, mKindId (type), mSubId (data0) and
  // mCount (data1); null for no row.
  template <class Row>
  static std::shared_ptr<MerchInfo> OfColumns(const Row* row) {
    if (!row) return nullptr;
    auto merch = std::make_shared<MerchInfo>();
    merch->Set(row->mKindId, row->mSubId, row->mCount);
    return merch;
  }

  MerchType mType = MerchType::Nothing;
  int32_t mData0 = 0;
  int32_t mData1 = 0;
};
