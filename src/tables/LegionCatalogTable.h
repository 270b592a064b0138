#pragma once
// LegionCatalogTable ("LegionCatalogData"): the Legion season catalogs. Each catalog
// sets, per base hero class, the multipliers (1 = unchanged) that the player's heroes
// of that class fight with during the season, and the entrance screen shows them as
// buff and debuff lines. A kind given twice replaces the earlier row silently.
//
// Columns: kind (i32); name key (text); then three class groups of 13 columns each,
// group g starting at column 2 + 13g: base class (i32), then eleven f32 multipliers in
// the order hit points, min attack, max attack, defence, resistance, accuracy, evasion,
// critical rate, critical damage, block rate, block damage, then the heal-receive
// reduction (f32, 0 = none). A row is read up to column 40; a shorter one fails the
// load. A class named twice in one row keeps the later group at the earlier place.

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/AttributeType.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class LegionCatalogTable : public KeyedTable<LegionCatalogTable, int32_t> {
 public:
  // The number of class groups in a row.
  static constexpr int32_t PawnClassCount = 3;

  using AttrMap = tsl::ordered_map<AttributeType, float>;

  struct Data {
    int32_t mKind = 0;
    std::string mNameKey;
    // Base class -> multipliers, in column order.
    tsl::ordered_map<int32_t, DataStructure::BattleAttributeGroup> mAttributeScaleMap;
  };

  static constexpr std::string_view kAsset = "LegionCatalogData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // What a group changes, as signed fractions: Hitpoints, Attack (from the max attack),
  // Defense, Resistance, Accuracy, Evasion, CriticalRate, CriticalDamageRate, BlockRate,
  // BlockDamageRate (each multiplier - 1) and the heal-receive line (minus the
  // reduction), in that order. Only values that are not zero are present; the min
  // attack is left out.
  static AttrMap GetScaledAttrMap(const DataStructure::BattleAttributeGroup& attributes);
  // One text per entry of GetScaledAttrMap: the attribute's localised name, the
  // localised "legion_buff" or "legion_debuff", then the magnitude as a whole
  // percentage. Rises go to buffs, falls to debuffs; both lists are emptied first.
  static void GetBuffDesc(const DataStructure::BattleAttributeGroup& attributes, std::vector<std::string>& buffs,
                          std::vector<std::string>& debuffs);
};
