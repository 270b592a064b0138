#include "tables/AvatarTable.h"

#include "tables/TableReader.h"

void AvatarTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const std::shared_ptr<Data> data = Parse(row);
    mDataList.AddUnique(data->mKind, data);
  });
}

void AvatarTable::Hotfix(std::string_view line, bool ignoreMeta) {
  TableReader::ForEachRow(line, ignoreMeta, [](TableReader& row) {
    const std::shared_ptr<Data> data = Parse(row);
    mDataList.AddOrUpdate(data->mKind, data);
  });
}

std::shared_ptr<AvatarTable::Data> AvatarTable::Parse(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mReferencePawn = row.ReadInt32();
  data->mSKinKind = row.ReadInt32();
  data->mAssetName = row.ReadString();
  return data;
}
