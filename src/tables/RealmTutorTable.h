#pragma once
// RealmTutorTable ("RealmTutorData"): the skill tutors met in map-mode zones. Skill
// kinds are unique: a second row of a kind fails the load.
//
// Columns: skill kind, lowest zone level, highest zone level, weight, uses per zone,
// base lesson price, price growth (i32 each); first-zone tutor mark (i16). The zone
// levels, the weight, the price growth and the mark are kept, read by nothing.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class RealmTutorTable : public KeyedTable<RealmTutorTable, int32_t> {
 public:
  struct Data {
    int32_t mSkillKind = 0;
    int32_t mZoneLevelMin = 0;
    int32_t mZoneLevelMax = 0;
    int32_t mWeight = 0;
    int32_t mMaxUse = 0;  // lessons one zone allows
    int32_t mInitialPrice = 0;
    int32_t mPriceGrowth = 0;
    int16_t mIsFirstZoneTutor = 0;
  };

  static constexpr std::string_view kAsset = "RealmTutorData";
  static constexpr auto kKey = &Data::mSkillKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
