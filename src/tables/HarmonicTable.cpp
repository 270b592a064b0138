/*
 * Reads harmonic rows and lists the harmonics that a faction value unlocks, adding to whatever the
 * caller's list already holds.
 */
#include "tables/HarmonicTable.h"

#include "tables/TableReader.h"

std::shared_ptr<HarmonicTable::Data> HarmonicTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  for (size_t i = 0; i < data->mRequirements.size(); ++i) {
    data->mRequirements[i] = row.ReadInt32();
    data->mHarmonicKinds[i] = row.ReadInt32();
  }
  return data;
}

void HarmonicTable::AppendToList(int32_t kind, int32_t factionValue, std::vector<int32_t>& harmonics) {
  const std::shared_ptr<Data> row = Get(kind);
  if (!row) return;
  for (size_t i = 0; i < row->mRequirements.size(); ++i) {
    // Each threshold is tested on its own: with 10, 20 and 30, a value of 20 appends the first two
    // kinds.
    if (factionValue >= row->mRequirements[i]) harmonics.push_back(row->mHarmonicKinds[i]);
  }
}
