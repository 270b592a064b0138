/*
 * Parses one monster per line and files it in the list of its chapter, so a chapter builds up over
 * several lines. Lookup takes the same path: the chapter's list first, then a linear search of it
 * by monster id.
 */
#include "tables/ChapterMonsterTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

int16_t ChapterMonsterTable::Monster::GetRarityForMonsterLv() const {
  if (mLevel < 21) return 1;
  if (mLevel > 180) return 10;
  // Level 21 gives 20 / 20 + 1 = 2, level 40 gives 39 / 20 + 1 = 2 and level 180 gives 179 / 20 +
  // 1 = 9.
  return static_cast<int16_t>((mLevel - 1) / 20 + 1);
}

void ChapterMonsterTable::ReadLine(TableReader& row) {
  const int32_t chapter = row.ReadInt32();
  auto monster = std::make_shared<Monster>();
  monster->mID = row.ReadInt32();
  monster->mPawnkind = row.ReadInt32();
  monster->mLevel = row.ReadInt16();
  monster->mIsKeyTarget = row.ReadFlag();
  monster->mIsBoss = row.ReadFlag();
  monster->mModelScale = row.ReadFloat();
  monster->mSpawnCount = row.ReadInt32();
  monster->mFirstSpawnDelay = row.ReadFloat();
  monster->mSpawnInterval = row.ReadFloat();
  monster->mUIDispLevel = row.ReadInt16();
  monster->mUIDispPowerRating = row.ReadFloat();
  auto& scale = monster->mAttributeScale;
  scale.mMaxHitpoints = row.ReadFloat();
  scale.mAttack = row.ReadFloat();
  scale.mDefense = row.ReadFloat();
  scale.mResistance = row.ReadFloat();
  scale.mAccuracy = row.ReadFloat();
  scale.mEvasion = row.ReadFloat();
  scale.mBlockRate = row.ReadFloat();
  scale.mTargetBlockRateReduction = row.ReadFloat();
  const auto list = GroupOf(chapter);
  for (auto& held : *list) {
    if (held->mID == monster->mID) {
      // Swapping the pointer keeps the monster's position in the list; whoever still holds the
      // earlier object goes on seeing the old values.
      held = monster;
      Log::Warning("Hot fixing monster data for chapter {0}, id {1}", chapter, monster->mID);
      return;
    }
  }
  list->push_back(monster);
}

std::shared_ptr<ChapterMonsterTable::Monster> ChapterMonsterTable::GetMonster(int32_t chapter, int32_t id) {
  const std::shared_ptr<MonsterList> list = Get(chapter);
  if (!list) return nullptr;
  for (const auto& monster : *list) {
    if (monster->mID == id) return monster;
  }
  return nullptr;
}
