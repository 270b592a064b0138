/*
 * Moves a cursor over one text line at a time and turns its fields into strings and 32-bit floats.
 * NextLine loads a line and resets the cursor, and the column reads all take their field through
 * Next. TryFloat reports a result instead of throwing, so ReadFloat can add line and column to the
 * message while ParseFloat leaves them out.
 */
#include "tables/TableReader.h"

#include <fmt/format.h>

#include "tables/Table.h"

// SplitFields writes both characters into its loops, so this stops the build if Table::Separator
// changes without them.
static_assert(Table::Separator == " \t", "SplitFields cuts at exactly the table separators");

TableReader::TableReader(std::string_view text, bool ignoreMeta)
    : mLines(TextParse::WithoutByteOrderMark(text)), mIgnoreMeta(ignoreMeta) {}

bool TableReader::NextLine() {
  if (!mLines.Next(mLineText)) return false;
  // Counted before ForEachRow drops short lines, so errors carry the line's number in the whole
  // text.
  ++mLine;
  mPosition = 0;
  SplitFields(mLineText, mFields);
  return true;
}

std::string_view TableReader::Next() {
  if (mPosition >= mFields.size()) {
    Fail(mPosition, fmt::format("missing (the line has {0} fields)", mFields.size()));
  }
  return mFields[mPosition++];
}

// Goes through Next, so skipping beyond the last field fails like a read.
void TableReader::Skip(size_t columns) {
  for (size_t i = 0; i < columns; ++i) Next();
}

std::string TableReader::ReadNullString() { return Table::CheckNullString(Next()); }

float TableReader::ReadFloat() {
  // Kept before Next moves the cursor; otherwise the error would name the following column.
  const size_t column = mPosition;
  const std::string_view field = Next();
  float value = 0.0f;
  const Parsed result = TryFloat(field, value);
  if (result != Parsed::Ok) Fail(column, FloatError(field, result));
  return value;
}

float TableReader::ParseFloat(std::string_view text) {
  float value = 0.0f;
  const Parsed result = TryFloat(text, value);
  if (result != Parsed::Ok) throw TableError(FloatError(text, result));
  return value;
}

TableReader::Parsed TableReader::TryFloat(std::string_view text, float& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // One optional sign, then a digit or the point: no "inf", "nan", hex or "+-1".
  const char* body = first;
  if (body != last && (*body == '+' || *body == '-')) ++body;
  if (body == last || !((*body >= '0' && *body <= '9') || *body == '.')) return Parsed::Malformed;
  // std::from_chars takes a leading minus but no plus, so "+1.5" is parsed as "1.5".
  if (*first == '+') ++first;
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (end != last) return Parsed::Malformed;  // "1,5" stops at the comma
  // Tested after the end check, so "1e99x" is malformed while "1e99" is out of range.
  if (ec == std::errc::result_out_of_range) return Parsed::OutOfRange;
  if (ec != std::errc()) return Parsed::Malformed;
  out = value;
  return Parsed::Ok;
}

std::string TableReader::IntegerError(std::string_view text, Parsed result, int bits, bool isSigned) {
  if (result == Parsed::OutOfRange) return fmt::format("{0} is outside the {1}-bit range", text, bits);
  // The "n unsigned" piece completes the article: "is not an unsigned 16-bit integer" against "is
  // not a 16-bit integer".
  return fmt::format("\"{0}\" is not a{1} {2}-bit integer", text, isSigned ? "" : "n unsigned", bits);
}

std::string TableReader::FloatError(std::string_view text, Parsed result) {
  if (result == Parsed::OutOfRange) return fmt::format("{0} is outside the 32-bit float range", text);
  return fmt::format("\"{0}\" is not a decimal number", text);
}

void TableReader::CheckRange(size_t column, std::string_view what, int64_t value, int64_t lo, int64_t hi) const {
  if (value < lo || value > hi) Fail(column, fmt::format("{0} {1} is outside {2} to {3}", what, value, lo, hi));
}

void TableReader::Fail(size_t column, const std::string& what) const {
  throw TableError(fmt::format("line {0}, column {1}: {2}", mLine, column, what));
}

// An empty field gives one empty piece and "a," gives "a" and an empty one, so the result is never
// empty.
std::vector<std::string_view> TableReader::Split(std::string_view field, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = field.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(field.substr(start));
      return pieces;
    }
    pieces.push_back(field.substr(start, end - start));
    start = end + 1;
  }
}

void TableReader::SplitFields(std::string_view line, std::vector<std::string_view>& out) {
  out.clear();
  const char* text = line.data();
  const size_t size = line.size();
  size_t at = 0;
  while (at < size) {
    while (at < size && (text[at] == ' ' || text[at] == '\t')) ++at;
    const size_t start = at;
    while (at < size && text[at] != ' ' && text[at] != '\t') ++at;
    // Separators at the end of the line leave start at size and add no field.
    if (at > start) out.emplace_back(text + start, at - start);
  }
}
