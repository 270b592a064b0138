/*
 * Reads enemy parties with a fixed number of places, and derives the party's total combat value
 * and its leader from them.
 */
#include "tables/MazeEnemyTable.h"

#include <algorithm>
#include <limits>

#include "core/Saturate.h"
#include "tables/TableReader.h"

std::shared_ptr<MazeEnemyTable::Data> MazeEnemyTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mType = row.ReadEnum<RealmEncounterType>();
  data->mNameKey = row.ReadInt32();
  data->mGroupId = row.ReadInt32();
  data->mWeight = row.ReadInt32();
  const int32_t leader = row.ReadInt32();
  // Every place takes its five columns even when empty, which keeps the later columns aligned.
  for (EnemyData& enemy : data->mEnemys) {
    enemy.mPawnId = row.ReadInt32();
    enemy.mLevel = row.ReadInt32();
    enemy.mCombatVal = row.ReadInt32();
    enemy.mRarity = row.ReadInt32();
    enemy.mModelScale = row.ReadFloat();
  }
  data->mRewardId = row.ReadInt32();
  data->mQualityWeights = QualityWeights::Read(row, MaxSkillQuality);
  // Written from 1 for the designers; every reader counts from 0. The i32 minimum
  // stays as it is rather than wrap: it names no enemy either way.
  data->mLeaderIndex = leader > std::numeric_limits<int32_t>::min() ? leader - 1 : leader;
  return data;
}

int32_t MazeEnemyTable::GetCombatVal(int32_t id) {
  const auto party = Get(id);
  if (!party) return 0;
  // Summed in 64 bits, since two large i32 values could already overflow; the total is narrowed
  // only at the end.
  int64_t sum = 0;
  for (const EnemyData& enemy : party->mEnemys) {
    if (enemy.mPawnId >= 1) sum += enemy.mCombatVal;
  }
  return SaturateToInt32(sum);
}

const MazeEnemyTable::EnemyData* MazeEnemyTable::Data::leader() const {
  // A written leader of 1 is stored as 0 and gives the first place; a written 5 is stored as 4 and
  // gives null.
  if (mLeaderIndex < 0 || mLeaderIndex >= MaxEnemyCount) return nullptr;
  return &mEnemys[static_cast<size_t>(mLeaderIndex)];
}
