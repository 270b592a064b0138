/*
 * Parses milestone quest rows and files each under its milestone, so that a lookup by index is a
 * plain vector access. ReadRow rejects negative indices, which Added relies on when it converts
 * the index to an unsigned position.
 */
#include "tables/MilestoneQuestTable.h"

#include <fmt/format.h>

#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<MilestoneQuestTable::Data> MilestoneQuestTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mQuestKind = row.ReadInt32();
  // Remembered before the read, so the error below can name this column after later ones have been
  // consumed.
  const size_t indexColumn = row.position();
  data->mMilestoneIndex = row.ReadInt16();
  data->mMandatoryOrOptional = row.ReadInt16();
  data->mOrder = row.ReadInt16();
  data->mBubbleOrder = row.ReadInt16();
  data->mDescKey = row.ReadString();
  data->mImageAsset = row.ReadNullString();
  if (data->mMilestoneIndex < 0) {
    throw TableError(fmt::format("line {0}, column {1}: milestone index {2} is negative", row.line(), indexColumn,
                                 data->mMilestoneIndex));
  }
  return data;
}

void MilestoneQuestTable::Added(const std::shared_ptr<Data>& row) {
  const auto group = static_cast<size_t>(row->mMilestoneIndex);
  if (group < mDataList.size()) {
    mDataList[group].push_back(row);
  } else {
    // The new group lands at its own index only while indices appear without gaps: with groups 0
    // and 1 present, both index 2 and index 5 would start group 2.
    mDataList.push_back(Group{row});
  }
}

std::optional<MilestoneQuestTable::Group> MilestoneQuestTable::GetOfMilestone(int16_t index) {
  if (index < 0 || static_cast<size_t>(index) >= mDataList.size()) return std::nullopt;
  // Copies the vector but shares the rows, so a change to a Data object shows in the table too.
  return mDataList[static_cast<size_t>(index)];
}
