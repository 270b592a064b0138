#pragma once
// GearFactionMappingTable ("GearFactionMappingData"): the faction shown for a gear
// kind. Columns: a row number (checked as an i32, not kept), the gear kind (unique)
// and its faction value.

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string_view>

#include "tables/Table.h"

class GearFactionMappingTable : public Table {
 public:
  using Map = tsl::ordered_map<int32_t, int32_t>;

  static constexpr std::string_view kAsset = "GearFactionMappingData";
  std::string_view assetname() const override { return kAsset; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The mapped faction, 0 (all factions) when the gear kind has no row.
  static int32_t getGearFaction(int32_t gearKind);
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.clear(); }

 private:
  static inline Map mDataList;
};
