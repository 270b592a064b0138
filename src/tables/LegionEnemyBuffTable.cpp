#include "tables/LegionEnemyBuffTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

void LegionEnemyBuffTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) { AddOrUpdate(Parse(row)); });
}

void LegionEnemyBuffTable::Hotfix(std::string_view line, bool ignoreMeta) {
  TableReader::ForEachRow(line, ignoreMeta, [](TableReader& row) { AddOrUpdate(Parse(row)); });
}

std::shared_ptr<LegionEnemyBuffTable::Data> LegionEnemyBuffTable::Parse(TableReader& row) {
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

void LegionEnemyBuffTable::AddOrUpdate(const std::shared_ptr<Data>& data) {
  if (mDataList.AddOrUpdate(data->mChapter, data)) {
    Log::Warning("Hot-fixing data {0} for LegionEnemyBuffData. ", data->mChapter);
  }
}
