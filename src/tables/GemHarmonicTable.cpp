/*
 * Reads the harmonic rows and answers both queries by scanning them in file order.
 */
#include "tables/GemHarmonicTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GemHarmonicTable::Data> GemHarmonicTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mElement = row.ReadInt32();
  data->mRequirement = row.ReadInt32();
  data->mHarmonicKind = row.ReadInt32();
  return data;
}

std::shared_ptr<GemHarmonicTable::Data> GemHarmonicTable::Get(int32_t element, int32_t index) {
  if (index < 0) return nullptr;
  int32_t seen = 0;
  for (const auto& row : storage()) {
    if (row->mElement != element) continue;
    // Only rows of the element are counted: with elements 1, 2, 1, index 1 of element 1 is the
    // third row.
    if (seen++ == index) return row;
  }
  return nullptr;
}

void GemHarmonicTable::AppendToList(int32_t element, int32_t elementValue, std::vector<int32_t>& harmonics) {
  for (const auto& row : storage()) {
    // Lower requirements count too: value 10 appends the rows requiring 5 and 10. Entries already
    // in the list stay.
    if (row->mElement == element && elementValue >= row->mRequirement) harmonics.push_back(row->mHarmonicKind);
  }
}
