/*
 * Parses growth curves from the raw line text, so that a trailing comment can be cut off before
 * the fields are split, and answers scale lookups by level.
 */
#include "tables/GrowthGroupTable.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "tables/TableReader.h"

std::shared_ptr<GrowthGroupTable::Data> GrowthGroupTable::ReadRow(TableReader& row) {
  std::string_view line = row.lineText();
  std::string comment;
  const size_t cut = line.find_first_of(metaSeparators);
  // A separator at position 0 cuts nothing. In "ab//note" the cut is 2 and the comment starts at
  // 4, past both slashes.
  if (cut != std::string_view::npos && cut >= 1) {
    if (cut + 2 < line.size()) comment = std::string(line.substr(cut + 2));
    line = line.substr(0, cut);
  }
  std::vector<std::string_view> fields;
  TableReader::SplitFields(line, fields);
  if (fields.size() < 2) return nullptr;
  auto data = std::make_shared<Data>();
  // Declared outside the try so that the error can name the failing column; 0 is the kind.
  size_t column = 0;
  try {
    data->mKind = TableReader::ParseInteger<int32_t>(fields[0]);
    data->mScales.reserve(fields.size() - 1);
    for (column = 1; column < fields.size(); ++column) data->mScales.push_back(TableReader::ParseFloat(fields[column]));
  } catch (const TableError& e) {
    throw TableError(fmt::format("line {0}, column {1}: {2}", row.line(), column, e.what()));
  }
  data->mComment = std::move(comment);
  return data;
}

void GrowthGroupTable::Replacing(const Data& data) {
  Log::Warning("Hot-fixing data {0} for {1}. ", data.mKind, kAsset);
}

float GrowthGroupTable::GetScale(int32_t kind, int32_t level) {
  const std::shared_ptr<Data> data = Get(kind);
  // The level check must precede the cast below, where a negative level would become a huge number
  // and give the last scale.
  if (!data || data->mScales.empty() || level < 1) return 0.0f;
  if (static_cast<size_t>(level) > data->mScales.size()) return data->mScales.back();
  return data->mScales[static_cast<size_t>(level - 1)];
}
