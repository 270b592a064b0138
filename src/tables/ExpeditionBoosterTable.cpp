#include "tables/ExpeditionBoosterTable.h"

#include "tables/TableReader.h"

void ExpeditionBoosterTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mDurationInHour = row.ReadInt16();
    data->mSilverRateBoost = row.ReadFloat();
    data->mDropRateBoost = row.ReadFloat();
    data->mQuickLootPriceRate = row.ReadFloat();
    mDataList.AddUnique(data->mKind, data);
  });
}
