/*
 * Reads help guides whose rows vary in length: fixed columns first, then as many text and picture
 * pairs as the page count says.
 */
#include "tables/GuideTable.h"

#include <fmt/format.h>

#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<GuideTable::Data> GuideTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mType = row.ReadEnum<GuideType>();
  data->mCatalog = row.ReadEnum<GuideCatalog>();
  data->mTitle = row.ReadString();
  data->mImageContentBundle = row.ReadNullString();
  data->mDialogueL = row.ReadString();
  data->mDialogueR = row.ReadString();
  data->mDialoguePortraitL = row.ReadString();
  data->mDialoguePortraitR = row.ReadString();
  // Taken before the read moves on, so that both errors below point at the count's own column.
  const size_t countColumn = row.position();
  data->mNumPages = row.ReadInt32();
  // Must come before the cast to size_t below, which would turn a negative count into a huge one.
  if (data->mNumPages < 0)
    throw TableError(
        fmt::format("line {0}, column {1}: negative page count {2}", row.line(), countColumn, data->mNumPages));
  // Every page takes two columns: a count the line cannot hold fails before allocating.
  if (static_cast<size_t>(data->mNumPages) > row.remaining() / 2) {
    throw TableError(
        fmt::format("line {0}, column {1}: {2} pages exceed the line", row.line(), countColumn, data->mNumPages));
  }
  // Both lists grow together, so one index gives a page's text and its picture.
  for (int32_t page = 0; page < data->mNumPages; ++page) {
    data->mTextContent.push_back(row.ReadString());
    data->mImageContent.push_back(row.ReadNullString());
  }
  return data;
}
