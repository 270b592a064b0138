/*
 * Turns one text row into a booster record; the reads name no column, so their order must follow
 * the file's.
 */
#include "tables/ExpeditionBoosterTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ExpeditionBoosterTable::Data> ExpeditionBoosterTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mDurationInHour = row.ReadInt16();
  data->mSilverRateBoost = row.ReadFloat();
  data->mDropRateBoost = row.ReadFloat();
  data->mQuickLootPriceRate = row.ReadFloat();
  return data;
}
