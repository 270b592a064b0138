#pragma once
// TableReader: the parser every table shares. It walks a table text line by line
// and stands on one line at a time as a cursor over its fields, with typed reads
// at exact widths, text columns as written or null-mapped, fixed groups and
// count-prefixed groups, so that a table's own file holds only its columns.
//
// The text format (docs/tables.md):
// - Lines end at LF, CR LF or CR. There is no header line and no comment syntax;
//   a UTF-8 byte-order mark at the very start of the text is dropped.
// - A line is cut at every space and every tab and empty pieces are dropped: runs of
//   separators count as one and no field is empty or holds a separator.
// - A line with fewer fields than its table's threshold (2 unless the table says
//   otherwise) is skipped. Columns are read by position from 0; reading a column the
//   line does not have is an error.
// - Integers are decimal with an optional sign, at the width of their column; a
//   value outside that width is an error. Decimal numbers are 32-bit floats with "."
//   as the point. Never the process locale: std::from_chars underneath.
// Every error is thrown as a TableError naming the line (from 1) and column (from 0);
// the table loader catches it.
//
// Fields are views into the text: a row copies what it keeps (ReadString does).

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/TextParse.h"
#include "tables/TableError.h"

class TableReader {
 public:
  // A count-prefixed group: an i32 count, then that many items (each one or more
  // columns), then the next column. Tables differ in two points, each stated by the
  // table: whether a count of exactly 0 is followed by one filler column, and whether
  // a count below 1 stores no items or one default item (a 0).
  struct GroupRule {
    bool mFillerAfterZero = false;
    bool mOneZeroWhenEmpty = false;
  };

  // Calls onRow(reader) for every line of `text` holding at least `minFields` fields.
  template <class F>
  static void ForEachRow(std::string_view text, bool ignoreMeta, F&& onRow, size_t minFields = 2);

  // A reader before the first line of `text`; NextLine steps onto each line in turn.
  TableReader(std::string_view text, bool ignoreMeta);
  bool NextLine();

  // The current line: its number (from 1), its fields and the next column to read.
  int32_t line() const { return mLine; }
  // The line as it stands, without its line break (a table that cuts a line itself).
  std::string_view lineText() const { return mLineText; }
  size_t count() const { return mFields.size(); }
  size_t position() const { return mPosition; }
  size_t remaining() const { return mFields.size() - mPosition; }
  bool HasMore() const { return mPosition < mFields.size(); }
  bool ignoreMeta() const { return mIgnoreMeta; }
  // Meta columns (designer bookkeeping behind the data) are read only when they are
  // wanted and present.
  bool HasMeta() const { return !mIgnoreMeta && HasMore(); }

  // The next field as it stands, and the cursor moved past it.
  std::string_view Next();
  void Skip(size_t columns = 1);

  std::string ReadString() { return std::string(Next()); }
  // "null" stands for the empty text.
  std::string ReadNullString();
  int16_t ReadInt16() { return ReadInteger<int16_t>(); }
  int32_t ReadInt32() { return ReadInteger<int32_t>(); }
  int64_t ReadInt64() { return ReadInteger<int64_t>(); }
  template <std::integral T>
  T ReadInteger();
  float ReadFloat();
  // An integer, on when greater than 0.
  bool ReadFlag() { return ReadInt32() > 0; }
  // An enumeration written as its integer value, read at its underlying width.
  template <class E>
  requires std::is_enum_v<E> E ReadEnum() { return static_cast<E>(ReadInteger<std::underlying_type_t<E>>()); }

  // N like columns, one after another; item is called as item(reader), so a member
  // such as &TableReader::ReadInt32 serves.
  template <class T, size_t N, class F>
  std::array<T, N> ReadFixed(F&& item);
  // A count-prefixed group under the table's rule. A count larger than the fields
  // left on the line cannot be met (every item takes a column) and is an error
  // before anything is allocated.
  template <class T, class F>
  std::vector<T> ReadGroup(GroupRule rule, F&& item);

  // A value already read that addresses a slot: outside lo to hi (inclusive) it fails
  // the table as "line L, column C: {what} {value} is outside {lo} to {hi}".
  void CheckRange(size_t column, std::string_view what, int64_t value, int64_t lo, int64_t hi) const;

  // One piece of text on its own (a field that a table cuts further at a separator
  // of its own), with errors that name the piece only.
  template <std::integral T>
  static T ParseInteger(std::string_view text);
  static float ParseFloat(std::string_view text);
  // Cuts a field at one separator character, keeping empty pieces ("a,,b" gives three).
  static std::vector<std::string_view> Split(std::string_view field, char separator);
  // The fields of one line: cut at spaces and tabs, empty pieces dropped.
  static void SplitFields(std::string_view line, std::vector<std::string_view>& out);

 private:
  enum class Parsed { Ok, Malformed, OutOfRange };

  template <std::integral T>
  static Parsed TryInteger(std::string_view text, T& out);
  static Parsed TryFloat(std::string_view text, float& out);
  static std::string IntegerError(std::string_view text, Parsed result, int bits, bool isSigned);
  static std::string FloatError(std::string_view text, Parsed result);

  // Throws a TableError for the column at `column` of the current line.
  [[noreturn]] void Fail(size_t column, const std::string& what) const;

  TextParse::Lines mLines;
  std::string_view mLineText;
  std::vector<std::string_view> mFields;
  size_t mPosition = 0;
  int32_t mLine = 0;
  bool mIgnoreMeta = false;
};

template <class F>
void TableReader::ForEachRow(std::string_view text, bool ignoreMeta, F&& onRow, size_t minFields) {
  TableReader reader(text, ignoreMeta);
  while (reader.NextLine()) {
    if (reader.count() >= minFields) onRow(reader);
  }
}

template <std::integral T>
TableReader::Parsed TableReader::TryInteger(std::string_view text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // One optional sign, then digits only ("+-1" and "1x" are malformed).
  const char* digits = first;
  if (digits != last && (*digits == '+' || *digits == '-')) ++digits;
  if (digits == last || *digits < '0' || *digits > '9') return Parsed::Malformed;
  if (*first == '+') ++first;
  if (*first == '-' && std::is_unsigned_v<T>) {
    for (const char* p = digits; p != last; ++p) {
      if (*p < '0' || *p > '9') return Parsed::Malformed;
    }
    for (const char* p = digits; p != last; ++p) {
      if (*p != '0') return Parsed::OutOfRange;
    }
    out = 0;
    return Parsed::Ok;
  }
  T value{};
  const auto [end, ec] = std::from_chars(first, last, value);
  if (end != last) return Parsed::Malformed;
  if (ec == std::errc::result_out_of_range) return Parsed::OutOfRange;
  if (ec != std::errc()) return Parsed::Malformed;
  out = value;
  return Parsed::Ok;
}

template <std::integral T>
T TableReader::ReadInteger() {
  const size_t column = mPosition;
  const std::string_view field = Next();
  T value{};
  const Parsed result = TryInteger(field, value);
  if (result != Parsed::Ok) {
    Fail(column,
         IntegerError(field, result, std::numeric_limits<T>::digits + std::is_signed_v<T>, std::is_signed_v<T>));
  }
  return value;
}

template <std::integral T>
T TableReader::ParseInteger(std::string_view text) {
  T value{};
  const Parsed result = TryInteger(text, value);
  if (result != Parsed::Ok) {
    throw TableError(
        IntegerError(text, result, std::numeric_limits<T>::digits + std::is_signed_v<T>, std::is_signed_v<T>));
  }
  return value;
}

template <class T, size_t N, class F>
std::array<T, N> TableReader::ReadFixed(F&& item) {
  std::array<T, N> items{};
  for (T& value : items) value = std::invoke(item, *this);
  return items;
}

template <class T, class F>
std::vector<T> TableReader::ReadGroup(GroupRule rule, F&& item) {
  const size_t countColumn = mPosition;
  const int32_t count = ReadInt32();
  std::vector<T> items;
  if (count < 1) {
    if (count == 0 && rule.mFillerAfterZero) Skip();
    if (rule.mOneZeroWhenEmpty) items.emplace_back();
    return items;
  }
  if (static_cast<size_t>(count) > remaining()) {
    Fail(countColumn,
         "count " + std::to_string(count) + " exceeds the " + std::to_string(remaining()) + " fields after it");
  }
  items.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) items.push_back(std::invoke(item, *this));
  return items;
}
