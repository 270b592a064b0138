#pragma once
// ExploreEnemyTable ("ExploreEnemyData"): the enemy encounters that the server places
// in the zones of the Explore map mode, by kind. Keys are unique: a second row of a
// kind fails the load.
//
// Columns: kind (i32); currency drop scale, credit drop rate scale (f32); encounter
// type (RealmEncounterType); lowest and highest level difference, group (i16); weight,
// leader position (i32, counted from 0 as written, unlike the Maze enemies); four
// enemies of hero kind (i32, 0: empty), extra level (i16) and model scale (f32);
// treasure (i32); three pairs of quality and weight. 28 columns. The drop scales,
// level bounds, group, weight, extra levels, treasure and quality weights are kept
// and read by nothing: a battle's enemy levels come from the server.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/QualityWeights.h"
#include "tables/RealmEncounterTable.h"
#include "tables/TableRows.h"

class ExploreEnemyTable : public KeyedTable<ExploreEnemyTable, int32_t> {
 public:
  static constexpr int32_t maxEnemyPerEncounter = RealmEncounterTable::maxEnemyPerEncounter;
  static constexpr int32_t maxSkillQuality = 3;

  // A place: its hero's kind (0 marks an empty place), extra level, and model scale
  // (on the map and in battle).
  using EnemyDesc = RealmEncounterTable::EnemyDesc;

  // The Realm encounter's columns (their leader() gives the leader's place, null when
  // mLeaderIndex lies outside 0 to 3), then the exploration mode's own.
  struct Data : RealmEncounterTable::Data {
    int32_t mTreasureId = 0;
    QualityWeights::Map mQualityWeights;
  };

  using Map = TableRows<int32_t, Data>;

  static constexpr std::string_view kAsset = "ExploreEnemyData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
