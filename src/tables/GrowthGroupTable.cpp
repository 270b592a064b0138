#include "tables/GrowthGroupTable.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/TextParse.h"
#include "tables/TableReader.h"

void GrowthGroupTable::Load(std::string_view text, bool) {
  Clear();
  AddLines(text);
}

void GrowthGroupTable::Hotfix(std::string_view line, bool) { AddLines(line); }

void GrowthGroupTable::AddLines(std::string_view text) {
  TextParse::Lines lines(TextParse::WithoutByteOrderMark(text));
  std::vector<std::string_view> fields;
  int32_t lineNumber = 0;
  std::string_view line;
  while (lines.Next(line)) {
    ++lineNumber;
    std::string comment;
    const size_t cut = line.find_first_of(metaSeparators);
    if (cut != std::string_view::npos && cut >= 1) {
      if (cut + 2 < line.size()) comment = std::string(line.substr(cut + 2));
      line = line.substr(0, cut);
    }
    TableReader::SplitFields(line, fields);
    if (fields.size() < 2) continue;
    auto data = std::make_shared<Data>();
    size_t column = 0;
    try {
      data->mKind = TableReader::ParseInteger<int32_t>(fields[0]);
      data->mScales.reserve(fields.size() - 1);
      for (column = 1; column < fields.size(); ++column) data->mScales.push_back(TableReader::ParseFloat(fields[column]));
    } catch (const TableError& e) {
      throw TableError(fmt::format("line {0}, column {1}: {2}", lineNumber, column, e.what()));
    }
    data->mComment = std::move(comment);
    AddOrUpdateData(data);
  }
}

void GrowthGroupTable::AddOrUpdateData(const std::shared_ptr<Data>& data) {
  if (mDataList.Contains(data->mKind)) Log::Warning("Hot-fixing data {0} for {1}. ", data->mKind, "GrowthGroupData");
  mDataList.AddOrUpdate(data->mKind, data);
}

float GrowthGroupTable::GetScale(int32_t kind, int32_t level) {
  const std::shared_ptr<Data> data = Get(kind);
  if (!data || data->mScales.empty() || level < 1) return 0.0f;
  if (static_cast<size_t>(level) > data->mScales.size()) return data->mScales.back();
  return data->mScales[static_cast<size_t>(level - 1)];
}
