/*
 * Builds an enemy row by having the Realm reader fill the inherited columns first, then taking the
 * treasure and quality weights after them.
 */
#include "tables/ExploreEnemyTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ExploreEnemyTable::Data> ExploreEnemyTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  RealmEncounterTable::ReadEncounterColumns(row, *data);
  data->mTreasureId = row.ReadInt32();
  data->mQualityWeights = QualityWeights::Read(row, maxSkillQuality);
  return data;
}
