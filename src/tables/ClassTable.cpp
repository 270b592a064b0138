/*
 * Reads four columns in order into a class record, keeping the weapon mask as a plain integer.
 */
#include "tables/ClassTable.h"

std::shared_ptr<ClassTable::Data> ClassTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mNameID = row.ReadString();
  data->mAggroRate = row.ReadFloat();
  data->mApplicableWeaponType = row.ReadInt32();
  return data;
}
