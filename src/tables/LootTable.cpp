#include "tables/LootTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

void LootTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) { AddOrUpdateData(Parse(row)); });
}

void LootTable::Hotfix(std::string_view line, bool ignoreMeta) {
  TableReader::ForEachRow(line, ignoreMeta, [](TableReader& row) { AddOrUpdateData(Parse(row)); });
}

std::shared_ptr<LootTable::Data> LootTable::Parse(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mBaseReward.mAccountExp = row.ReadInt32();
  data->mBaseReward.mMoney0 = row.ReadInt32();
  data->mBaseReward.mPawnExp = row.ReadInt64();
  data->mLoots = row.ReadGroup<Loot>({}, [](TableReader& item) {
    Loot loot;
    loot.mDropID = item.ReadInt32();
    loot.mTimeFactor = item.ReadFloat();
    loot.mTimeInterval = item.ReadInt32();
    loot.mBonusType = item.ReadEnum<LootBonusType>();
    return loot;
  });
  return data;
}

void LootTable::AddOrUpdateData(const std::shared_ptr<Data>& data) {
  if (mDataList.Contains(data->mKind)) Log::Warning("Hot-fixing LootData, kind {0}", data->mKind);
  mDataList.AddOrUpdate(data->mKind, data);
}
