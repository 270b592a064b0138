#pragma once
// MazeEnemyTable ("MazeEnemyData"): the enemy parties of the Maze map mode. A list in
// text order; a repeated key stays in the list and lookups find the first row.
//
// Columns: party id, encounter type (RealmEncounterType), name key (a number), group,
// weight, leader position (i32 each; written from 1, stored from 0, so a written 0
// is -1 and names no enemy); four enemies of hero kind (below 1: empty place), level,
// combat value, rarity (i32) and model scale (f32); reward pool (the MazeRewardTable
// rows of that reward id); three pairs of quality and weight. 33 columns. Group,
// weight and quality weights are kept and read by nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/QualityWeights.h"
#include "tables/RealmEncounterType.h"

class MazeEnemyTable : public ListTable<MazeEnemyTable> {
 public:
  static constexpr int32_t MaxEnemyCount = 4;
  static constexpr int32_t MaxSkillQuality = 3;

  struct EnemyData {
    int32_t mPawnId = 0;
    int32_t mLevel = 0;
    int32_t mCombatVal = 0;
    int32_t mRarity = 0;
    float mModelScale = 0.0f;
  };

  struct Data {
    int32_t mKeyId = 0;
    RealmEncounterType mType = RealmEncounterType::Enemy;
    int32_t mNameKey = 0;
    int32_t mGroupId = 0;
    int32_t mWeight = 0;
    int32_t mLeaderIndex = 0;  // 0-based here, 1-based in the text
    std::array<EnemyData, MaxEnemyCount> mEnemys{};
    int32_t mRewardId = 0;
    QualityWeights::Map mQualityWeights;

    // The leader's place; null when mLeaderIndex lies outside 0 to 3.
    const EnemyData* leader() const;
  };

  static constexpr std::string_view kAsset = "MazeEnemyData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The summed combat value of the party's enemies whose hero kind is at least 1;
  // 0 when the party is missing. A sum beyond the i32 range stops at its end.
  static int32_t GetCombatVal(int32_t id);
};
