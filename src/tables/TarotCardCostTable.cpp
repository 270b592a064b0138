/*
 * Reads draw costs and hands them out as merchandise triples, by row id or by draw type.
 */
#include "tables/TarotCardCostTable.h"

#include "tables/TableReader.h"

std::shared_ptr<TarotCardCostTable::Data> TarotCardCostTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->ReadColumns(row);
  return data;
}

std::shared_ptr<MerchInfo> TarotCardCostTable::GetMerch(int32_t id) { return MerchInfo::OfColumns(Get(id).get()); }

std::vector<std::shared_ptr<MerchInfo>> TarotCardCostTable::GetCostList(int32_t type) {
  std::vector<std::shared_ptr<MerchInfo>> costs;
  for (const auto& row : storage()) {
    // Type 10 collects the Batch rows; a type without rows gives an empty list.
    if (row->mTypeId == type) costs.push_back(row->merch());
  }
  return costs;
}
