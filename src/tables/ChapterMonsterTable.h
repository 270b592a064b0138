#pragma once
// ChapterMonsterTable ("ChapterMonsterData"): the monsters of every chapter, in file
// order per chapter.
//
// Columns: chapter id, monster id, hero kind (i32); level (i16); key target, boss
// (flags > 0); model scale (f32); spawn count (i32); first spawn delay, spawn interval
// (f32); displayed level (i16); displayed power rating (f32); eight attribute scales
// (f32: hit points, attack, defense, resistance, accuracy, evasion, block rate, target
// block rate reduction).
//
// A monster id given twice within a chapter, in the text or from a hot-fix row,
// replaces the earlier monster in its place with a warning.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MonsterAttributeScale.h"

class ChapterMonsterTable : public KeyedTable<ChapterMonsterTable, int32_t> {
 public:
  struct Monster {
    int32_t mID = 0;
    int32_t mPawnkind = 0;
    int16_t mLevel = 0;
    bool mIsKeyTarget = false;
    bool mIsBoss = false;
    float mModelScale = 0.0f;
    int32_t mSpawnCount = 0;
    float mFirstSpawnDelay = 0.0f;
    float mSpawnInterval = 0.0f;
    int16_t mUIDispLevel = 0;
    float mUIDispPowerRating = 0.0f;
    DataStructure::MonsterAttributeScale mAttributeScale;

    // The display rarity of the level: 1 up to level 20, then one more per 20
    // levels, 10 from level 181.
    int16_t GetRarityForMonsterLv() const;
  };

  using MonsterList = std::vector<std::shared_ptr<Monster>>;
  using Data = MonsterList;
  using Map = TableRows<int32_t, MonsterList>;

  static constexpr std::string_view kAsset = "ChapterMonsterData";
  static constexpr bool kHotfix = true;
  static void ReadLine(TableReader& row);

  // The chapter's own list, or null.
  static std::shared_ptr<MonsterList> GetMonsters(int32_t chapter) { return Get(chapter); }
  static std::shared_ptr<Monster> GetMonster(int32_t chapter, int32_t id);
};
