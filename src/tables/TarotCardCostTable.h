#pragma once
// TarotCardCostTable ("TarotCardCostData"): what a tarot draw costs, in text order. A
// line: id, draw type (Once or Batch), then the cost as a merchandise triple (type,
// data 0, data 1). A draw type may have several rows, each an alternative cost.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TarotCardRow.h"

class TarotCardCostTable : public ListTable<TarotCardCostTable> {
 public:
  enum class Type : int32_t { Once = 1, Batch = 10 };

  // The merchandise is the cost: which currency or item (data 0) and the amount (data 1).
  struct Data : TarotCardRow {};

  static constexpr std::string_view kAsset = "TarotCardCostData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // A new triple of the row's cost; null when no row has the id.
  static std::shared_ptr<MerchInfo> GetMerch(int32_t id);
  // The alternative costs of a draw type, in table order.
  static std::vector<std::shared_ptr<MerchInfo>> GetCostList(int32_t type);
};
