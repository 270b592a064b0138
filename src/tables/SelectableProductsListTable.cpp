/*
 * Parses selectable products and answers questions about their slots. Each product holds a fixed
 * grid of choice kinds in which 0 ends a slot's list, so ReadRow checks both sizes before writing
 * and the lookups walk a slot through ForEachChoice. Finding a choice by merchandise goes through
 * SelectableProductChoicesTable and compares objects by address.
 */
#include "tables/SelectableProductsListTable.h"

#include <fmt/format.h>

#include "platform/TextParse.h"
#include "tables/SelectableProductChoicesTable.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

namespace {

// The slot's list of choices, walked up to its first 0.
template <class F>
void ForEachChoice(const SelectableProductsListTable::Data& data, int32_t itemIndex, F&& onChoice) {
  // The slot must have passed ValidSlot, since it indexes the array unchecked. A full slot has no
  // closing 0 and simply ends after 100 kinds.
  for (const int32_t choice : data.mChoices[static_cast<size_t>(itemIndex)]) {
    if (choice == 0) return;
    // A callback returning true ends the walk.
    if (onChoice(choice)) return;
  }
}

bool ValidSlot(int32_t itemIndex) {
  return itemIndex >= 0 && itemIndex < static_cast<int32_t>(SelectableProductsListTable::kSlotCount);
}

}  // namespace

std::shared_ptr<SelectableProductsListTable::Data> SelectableProductsListTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mType = row.ReadInt16();
  data->mProductId = std::string(TextParse::Trim(row.Next()));
  data->mGold = row.ReadInt32();
  data->mPurchaseLimit = row.ReadInt16();
  data->mStartTime = row.ReadInt64();
  data->mEndTime = row.ReadInt64();
  data->mNameKey = std::string(TextParse::Trim(row.Next()));
  data->mDescKey = std::string(TextParse::Trim(row.Next()));
  data->mValue = std::string(TextParse::Trim(row.Next()));
  data->mStyle = std::string(TextParse::Trim(row.Next()));
  // Taken before the read, so that an error names this column and not the next.
  const size_t countColumn = row.position();
  data->mSelectableItemNum = row.ReadInt16();
  // Must come before the loop, where the slot number indexes the fixed grid.
  if (data->mSelectableItemNum > static_cast<int16_t>(kSlotCount)) {
    throw TableError(fmt::format("line {0}, column {1}: {2} item slots, at most {3}", row.line(), countColumn,
                                 data->mSelectableItemNum, kSlotCount));
  }
  for (int16_t slot = 0; slot < data->mSelectableItemNum; ++slot) {
    const size_t column = row.position();
    const auto parts = TableReader::Split(row.Next(), ';');
    if (parts.size() > kChoiceCount) {
      throw TableError(fmt::format("line {0}, column {1}: {2} choices, at most {3}", row.line(), column, parts.size(),
                                   kChoiceCount));
    }
    for (size_t j = 0; j < parts.size(); ++j) {
      try {
        // Cells not written stay 0 and so end the list: "11;12" gives 11, 12, 0. A 0 inside the
        // text hides the kinds after it.
        data->mChoices[static_cast<size_t>(slot)][j] = TableReader::ParseInteger<int32_t>(parts[j]);
      } catch (const TableError& e) {
        // Rethrown to add the line, column and place in the list to the parser's message.
        throw TableError(fmt::format("line {0}, column {1}, choice {2}: {3}", row.line(), column, j, e.what()));
      }
    }
  }
  return data;
}

bool SelectableProductsListTable::isChoiceValid(int32_t kind, int32_t itemIndex, int32_t choiceKind) {
  const auto data = getData(kind);
  if (!data || !ValidSlot(itemIndex) || choiceKind == 0) return false;
  bool found = false;
  // The lambda both stores and returns the comparison, so the walk stops at the first match.
  ForEachChoice(*data, itemIndex, [&](int32_t choice) { return found = choice == choiceKind; });
  return found;
}

int32_t SelectableProductsListTable::getChoiceKindByMerch(int32_t kind, int32_t itemIndex, const MerchInfo* merchInfo) {
  const auto data = getData(kind);
  if (!data || !ValidSlot(itemIndex) || !merchInfo) return 0;
  int32_t match = 0;
  ForEachChoice(*data, itemIndex, [&](int32_t choice) {
    // A choice without a row yields null, which cannot match because a null merchInfo was turned
    // away above.
    if (SelectableProductChoicesTable::getMerch(choice).get() != merchInfo) return false;
    match = choice;
    return true;
  });
  return match;
}

bool SelectableProductsListTable::isFree(int32_t kind) {
  const auto data = getData(kind);
  return data && TextParse::Trim(data->mProductId) == "0";
}
