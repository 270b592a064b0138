/*
 * Files each row handed to Added under its voice type, so that Get needs one map lookup instead of
 * a scan; Clear drops these groups together with the base's data.
 */
#include "tables/UnlockablePawnVoiceTable.h"

#include "tables/TableReader.h"

void UnlockablePawnVoiceTable::Clear() {
  ListTable::Clear();
  for (auto it = mDataList.begin(); it != mDataList.end(); ++it) it.value()->clear();
  mDataList.clear();
}

std::shared_ptr<UnlockablePawnVoiceTable::Data> UnlockablePawnVoiceTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->PawnVoiceFileName = row.ReadString();
  data->mType = row.ReadInt16();
  data->mFeature = row.ReadEnum<UnlockablePawnVoice>();
  data->mRequirement = row.ReadInt32();
  return data;
}

void UnlockablePawnVoiceTable::Added(const std::shared_ptr<Data>& row) {
  std::shared_ptr<List>& list = mDataList[row->mType];
  // Indexing inserts a null pointer for a type met for the first time, so its list is created
  // before the push.
  if (!list) list = std::make_shared<List>();
  list->push_back(row);
}

std::shared_ptr<const UnlockablePawnVoiceTable::List> UnlockablePawnVoiceTable::Get(int16_t type) {
  const auto it = mDataList.find(type);
  return it == mDataList.end() ? nullptr : it->second;
}
