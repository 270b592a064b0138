#include "tables/GemReinforceTable.h"

#include <fmt/format.h>

#include "tables/TableReader.h"

void GemReinforceTable::Load(std::string_view text, bool ignoreMeta) {
  // Not emptied first: qualities without a line keep their earlier rows.
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const int16_t quality = row.ReadInt16();
    auto data = std::make_shared<Data>();
    data->mMaterialCount = row.ReadInt32();
    data->mMoneyPrice = row.ReadInt32();
    data->mSuccessRate = row.ReadInt32();
    if (quality < 1 || quality > kMaxQuality) {
      throw TableError(
          fmt::format("line {0}, column 0: quality {1} is outside 1 to {2}", row.line(), quality, kMaxQuality));
    }
    mDataList[static_cast<size_t>(quality - 1)] = std::move(data);
  });
}

std::shared_ptr<GemReinforceTable::Data> GemReinforceTable::Get(int16_t quality) {
  if (quality < 1 || quality > kMaxQuality) return nullptr;
  return mDataList[static_cast<size_t>(quality - 1)];
}
