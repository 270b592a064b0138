/*
 * Builds one loot row per line by reading the columns strictly in text order, with the timed
 * entries last.
 */
#include "tables/LootTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

std::shared_ptr<LootTable::Data> LootTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mBaseReward.mAccountExp = row.ReadInt32();
  data->mBaseReward.mMoney0 = row.ReadInt32();
  data->mBaseReward.mPawnExp = row.ReadInt64();
  // The callback must read all four columns of an entry, as the next entry starts where it stops.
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

void LootTable::Replacing(const Data& data) { Log::Warning("Hot-fixing LootData, kind {0}", data.mKind); }
