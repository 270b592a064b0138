#pragma once
// RealmEncounterTable ("RealmEncounterData"): the enemy encounters of the Realm map
// mode by kind, each with four enemy slots. Keys are unique: a second row of a kind
// fails the load.
//
// Columns: kind (i32); currency drop scale, credit drop rate scale (f32); type
// (i32); lowest and highest level difference, group (i16); weight, leader slot
// (i32); four enemy slots of hero kind (i32, 0: empty), extra level (i16) and model
// scale (f32).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/RealmEncounterType.h"
#include "tables/TableRows.h"

class RealmEncounterTable : public KeyedTable<RealmEncounterTable, int32_t> {
 public:
  static constexpr int32_t maxEnemyPerEncounter = 4;

  struct EnemyDesc {
    int32_t mPawnKind = 0;  // 0 marks an empty slot
    int16_t mLevelExtra = 0;
    float mModelScale = 0.0f;
  };

  // The exploration mode's encounter row extends this one.
  struct Data {
    int32_t mKind = 0;
    float mCurrencyDropScale = 0.0f;
    float mCreditDropRateScale = 0.0f;
    RealmEncounterType mType = RealmEncounterType::Enemy;
    int16_t mLevelDiffMin = 0;
    int16_t mLevelDiffMax = 0;
    int16_t mGroup = 0;
    int32_t mWeight = 0;
    int32_t mLeaderIndex = 0;  // the slot (0 to 3) whose pawn leads the encounter
    std::array<EnemyDesc, maxEnemyPerEncounter> mEnemyDesc{};

    // The leader's slot; null when mLeaderIndex lies outside 0 to 3.
    const EnemyDesc* leader() const;
  };

  static constexpr std::string_view kAsset = "RealmEncounterData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The columns an encounter row of the Realm and of the exploration mode share (kind
  // to the four enemies), read into this table's row or a row that extends it.
  static void ReadEncounterColumns(TableReader& row, Data& data);
};
