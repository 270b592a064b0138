/*
 * Loads a gear kind to faction map and answers lookups from it.
 */
#include "tables/GearFactionMappingTable.h"

#include <fmt/format.h>

#include "tables/TableReader.h"

void GearFactionMappingTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    row.ReadInt32();  // the row number: checked, not kept
    const int32_t gearKind = row.ReadInt32();
    const int32_t faction = row.ReadInt32();
    // emplace leaves an existing entry alone and reports false, which is how a repeated gear kind
    // is caught; column 1 is the gear kind, counting from 0.
    if (!mDataList.emplace(gearKind, faction).second) {
      throw TableError(fmt::format("line {0}, column 1: duplicate key {1}", row.line(), gearKind));
    }
  });
}

int32_t GearFactionMappingTable::getGearFaction(int32_t gearKind) {
  const auto it = mDataList.find(gearKind);
  return it == mDataList.end() ? 0 : it->second;
}
