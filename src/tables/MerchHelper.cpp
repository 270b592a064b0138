#include "tables/MerchHelper.h"

#include <vector>

#include "tables/MerchInfo.h"
#include "tables/TableReader.h"

std::shared_ptr<MerchInfo> MerchHelper::GetMerchFromStr(std::string_view code, int32_t amount) {
  auto merch = std::make_shared<MerchInfo>();
  const std::vector<std::string_view> pieces = TableReader::Split(code, '_');
  if (pieces.size() < 2) return merch;
  const int32_t type = TableReader::ParseInteger<int32_t>(pieces[0]);
  const int32_t kind = TableReader::ParseInteger<int32_t>(pieces[1]);
  merch->Set(type, kind, amount);
  return merch;
}
