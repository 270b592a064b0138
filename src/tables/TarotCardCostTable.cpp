#include "tables/TarotCardCostTable.h"

#include "tables/TableReader.h"

namespace {

std::shared_ptr<MerchInfo> MerchOf(const TarotCardCostTable::Data& row) {
  auto merch = std::make_shared<MerchInfo>();
  merch->Set(row.mKindId, row.mSubId, row.mCount);
  return merch;
}

}  // namespace

std::shared_ptr<TarotCardCostTable::Data> TarotCardCostTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mTypeId = row.ReadInt32();
  data->mKindId = row.ReadInt32();
  data->mSubId = row.ReadInt32();
  data->mCount = row.ReadInt32();
  return data;
}

std::shared_ptr<TarotCardCostTable::Data> TarotCardCostTable::Get(int32_t id) {
  for (const auto& row : storage()) {
    if (row->mKeyId == id) return row;
  }
  return nullptr;
}

std::shared_ptr<MerchInfo> TarotCardCostTable::GetMerch(int32_t id) {
  const auto row = Get(id);
  return row ? MerchOf(*row) : nullptr;
}

std::vector<std::shared_ptr<MerchInfo>> TarotCardCostTable::GetCostList(int32_t type) {
  std::vector<std::shared_ptr<MerchInfo>> costs;
  for (const auto& row : storage()) {
    if (row->mTypeId == type) costs.push_back(MerchOf(*row));
  }
  return costs;
}
