/*
 * Reads an avatar's three numbers and its icon name in column order into a new row.
 */
#include "tables/AvatarTable.h"

#include "tables/TableReader.h"

std::shared_ptr<AvatarTable::Data> AvatarTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mReferencePawn = row.ReadInt32();
  data->mSKinKind = row.ReadInt32();
  data->mAssetName = row.ReadString();
  return data;
}
