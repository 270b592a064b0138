#include "tables/TalentResetTable.h"

#include "tables/TableReader.h"

std::shared_ptr<TalentResetTable::Data> TalentResetTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mCount = row.ReadInt32();
  data->mPrice = row.ReadInt32();
  return data;
}

void TalentResetTable::Added(const std::shared_ptr<Data>& data) {
  // The first row ever loaded becomes the fallback even at count 0 or below, so that
  // a loaded table never answers a count beyond it with no row.
  if (!mMaxData || data->mCount > mMaxResetCount) {
    mMaxResetCount = data->mCount;
    mMaxData = data;
  }
}

std::shared_ptr<TalentResetTable::Data> TalentResetTable::Get(int32_t count) {
  if (const auto data = storage().Get(count)) return data;
  return mMaxData;
}
