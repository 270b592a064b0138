/*
 * Fills one static level-to-factor map and answers lookups from it.
 */
#include "tables/TalentUpgradeTable.h"

#include "tables/TableReader.h"

void TalentUpgradeTable::Load(std::string_view text, bool ignoreMeta) {
  // Must run before the text is read: a line for level 7 then overwrites the preset 0, not the
  // reverse.
  for (int32_t level = 0; level < kPresetLevels; ++level) mDataList.insert_or_assign(level, 0.0f);
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const int32_t level = row.ReadInt32();
    const float factor = row.ReadFloat();
    mDataList.insert_or_assign(level, factor);
  });
}

float TalentUpgradeTable::Get(int32_t level) {
  const auto it = mDataList.find(level);
  return it == mDataList.end() ? 0.0f : it->second;
}
