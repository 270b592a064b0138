#include "tables/RealmEncounterTable.h"

#include "tables/TableReader.h"

std::shared_ptr<RealmEncounterTable::Data> RealmEncounterTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  ReadEncounterColumns(row, *data);
  return data;
}

const RealmEncounterTable::EnemyDesc* RealmEncounterTable::Data::leader() const {
  if (mLeaderIndex < 0 || mLeaderIndex >= maxEnemyPerEncounter) return nullptr;
  return &mEnemyDesc[static_cast<size_t>(mLeaderIndex)];
}
