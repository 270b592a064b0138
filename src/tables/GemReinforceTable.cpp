#include "tables/GemReinforceTable.h"

#include <fmt/format.h>

#include "tables/TableReader.h"

std::shared_ptr<GemReinforceTable::Data> GemReinforceTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mQuality = row.ReadInt16();
  data->mMaterialCount = row.ReadInt32();
  data->mMoneyPrice = row.ReadInt32();
  data->mSuccessRate = row.ReadInt32();
  if (data->mQuality < 1 || data->mQuality > kMaxQuality) {
    throw TableError(
        fmt::format("line {0}, column 0: quality {1} is outside 1 to {2}", row.line(), data->mQuality, kMaxQuality));
  }
  return data;
}
