#include "tables/LegionEnemyBuffTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

std::shared_ptr<LegionEnemyBuffTable::Data> LegionEnemyBuffTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mChapter = row.ReadInt32();
  DataStructure::BattleAttributeGroup& scale = data->mAttributeScale;
  scale.mHitpoint = row.ReadFloat();
  scale.mMinAttack = row.ReadFloat();
  scale.mMaxAttack = row.ReadFloat();
  scale.mDefense = row.ReadFloat();
  scale.mResistance = row.ReadFloat();
  scale.mAccuracy = row.ReadFloat();
  scale.mEvasion = row.ReadFloat();
  scale.mCriticalRate = row.ReadFloat();
  scale.mCriticalDamageRate = row.ReadFloat();
  scale.mParryRate = row.ReadFloat();
  scale.mParryDamage = row.ReadFloat();
  return data;
}

void LegionEnemyBuffTable::Replacing(const Data& data) {
  Log::Warning("Hot-fixing data {0} for LegionEnemyBuffData. ", data.mChapter);
}
