#pragma once
// ClassTable ("ClassData"): the hero classes, by kind (unique). Columns: kind (i32),
// name key (text as written), aggro rate (f32), weapon mask (i32: bit i allows weapons
// of WeaponType i).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"

class ClassTable : public KeyedTable<ClassTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    std::string mNameID;
    float mAggroRate = 0.0f;  // factor on every aggro offset a hero of the class causes
    int32_t mApplicableWeaponType = 0;
  };
  static constexpr std::string_view kAsset = "ClassData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static int32_t GetClassCount() { return static_cast<int32_t>(storage().size()); }
};
