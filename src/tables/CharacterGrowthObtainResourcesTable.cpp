/*
 * Parses rows whose length depends on a count held in the row itself, and finds them by id through
 * First.
 */
#include "tables/CharacterGrowthObtainResourcesTable.h"

#include <fmt/format.h>

#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<CharacterGrowthObtainResourcesTable::Data> CharacterGrowthObtainResourcesTable::ReadRow(
    TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mId = row.ReadInt32();
  data->mResIcon = row.ReadString();
  data->mResTitle = row.ReadString();
  data->mResDesc = row.ReadString();
  data->mCounts = row.ReadInt32();
  // Every sub entry takes three columns: a count the line cannot hold fails first.
  if (data->mCounts > 0 && static_cast<size_t>(data->mCounts) > row.remaining() / 3) {
    // With 7 columns left, 7 / 3 = 2, so a count of 3 ends up here. Dividing the remainder, rather
    // than multiplying the count, keeps the test from overflowing.
    throw TableError(fmt::format("line {0}: {1} sub entries exceed the line", row.line(), data->mCounts));
  }
  // A negative count skips the loop, yet mCounts keeps the value read.
  for (int32_t i = 0; i < data->mCounts; ++i) {
    Data0 sub;
    sub.mSubDesc = row.ReadString();
    sub.mPageTo0 = row.ReadInt32();
    sub.mPageTo1 = row.ReadInt32();
    data->mSubDatas.push_back(std::move(sub));
  }
  return data;
}

std::shared_ptr<CharacterGrowthObtainResourcesTable::Data> CharacterGrowthObtainResourcesTable::Get(int32_t id) {
  return First(&Data::mId, id);
}
