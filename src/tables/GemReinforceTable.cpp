/*
 * Reads one gem quality step per line and checks that its quality has a slot before the row is
 * returned.
 */
#include "tables/GemReinforceTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GemReinforceTable::Data> GemReinforceTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mQuality = row.ReadInt16();
  data->mMaterialCount = row.ReadInt32();
  data->mMoneyPrice = row.ReadInt32();
  data->mSuccessRate = row.ReadInt32();
  CheckSlot(row, "quality", data->mQuality);
  return data;
}
