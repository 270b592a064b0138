#include "tables/FirstRechargeTable.h"

#include "tables/TableReader.h"

void FirstRechargeTable::ReadLine(TableReader& row) {
  const int32_t kind = row.ReadInt32();
  // The whole line is read before any of its rows is stored, so that a short
  // line leaves no partial day behind.
  std::array<std::shared_ptr<Data>, kDaysPerLine> days;
  for (auto& day : days) {
    day = std::make_shared<Data>();
    day->mKind = kind;
    day->mDay = row.ReadInt32();
    for (auto& reward : day->mContent) reward = MerchInfo::Read(row);
  }
  for (auto& day : days) storage().push_back(std::move(day));
}

std::shared_ptr<FirstRechargeTable::Data> FirstRechargeTable::Get(int32_t kind, int32_t day) {
  return FirstWhere([&](const Data& row) { return row.mKind == kind && row.mDay == day; });
}
