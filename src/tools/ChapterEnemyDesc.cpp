/*
 * Builds an enemy description for an offline battle by copying a monster row field by field and
 * filling in the values the row does not supply.
 */
#include "tools/ChapterEnemyDesc.h"

#include <glm/vec3.hpp>

#include "model/BattlePawnProxyDesc.h"

namespace ChapterEnemyDesc {

std::shared_ptr<DataStructure::BattlePawnProxyDesc> CreateBattleDescFrom(const ChapterMonsterTable::Monster& monster,
                                                                         int32_t indexInLevel, AttributeScale scale) {
  auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  desc->mID = monster.mID;
  desc->mPawnKind = monster.mPawnkind;
  desc->mLevel = monster.mLevel;
  desc->mIsKeyTarget = monster.mIsKeyTarget;
  desc->mIsBoss = monster.mIsBoss;
  desc->mModelScale = monster.mModelScale;
  desc->mSpawnCount = monster.mSpawnCount;
  desc->mFirstSpawnDelay = monster.mFirstSpawnDelay;
  desc->mSpawnInterval = monster.mSpawnInterval;
  // With None the description keeps the scale it was constructed with, whatever the row says.
  if (scale == AttributeScale::FromRow) desc->mAttributeScale = monster.mAttributeScale;
  desc->mSpawnPosition = glm::vec3(0.0f);
  desc->mRarity = 0;
  desc->mIndexInLevel = indexInLevel;
  // The square of a radius of 20, so that distances can be compared without a square root.
  desc->mDetectRadiusSq = 400.0f;
  return desc;
}

}  // namespace ChapterEnemyDesc
