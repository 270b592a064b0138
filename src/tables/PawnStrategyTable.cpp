/*
 * Reads policy lines and gathers them into one preset per kind as the rows are added.
 */
#include "tables/PawnStrategyTable.h"

#include "tables/TableReader.h"

std::shared_ptr<PawnStrategyTable::Data> PawnStrategyTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mPolicy = row.ReadEnum<BattleTargetPolicy>();
  data->mData = row.ReadInt16();
  return data;
}

void PawnStrategyTable::Added(const std::shared_ptr<Data>& row) {
  std::shared_ptr<Preset> preset = mPresets.Get(row->mKind);
  if (!preset) {
    preset = std::make_shared<Preset>();
    mPresets.AddUnique(row->mKind, preset);
  }
  // Both lists grow together, so the same index in mPolicy and mData refers to the same line.
  preset->mPolicy.push_back(row->mPolicy);
  preset->mData.push_back(row->mData);
}
