#include "tables/UnlockablePawnVoiceTable.h"

#include "tables/TableReader.h"

void UnlockablePawnVoiceTable::Clear() {
  for (auto it = mDataList.begin(); it != mDataList.end(); ++it) it.value()->clear();
  mDataList.clear();
}

void UnlockablePawnVoiceTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->PawnVoiceFileName = row.ReadString();
    data->mType = row.ReadInt16();
    data->mFeature = row.ReadEnum<UnlockablePawnVoice>();
    data->mRequirement = row.ReadInt32();
    std::shared_ptr<List>& list = mDataList[data->mType];
    if (!list) list = std::make_shared<List>();
    list->push_back(std::move(data));
  });
}

std::shared_ptr<const UnlockablePawnVoiceTable::List> UnlockablePawnVoiceTable::Get(int16_t type) {
  const auto it = mDataList.find(type);
  return it == mDataList.end() ? nullptr : it->second;
}
