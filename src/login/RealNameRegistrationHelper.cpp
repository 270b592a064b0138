/*
 * Checks names and ID numbers offline and works out an age from an ID number. Names are decoded
 * from UTF-8 to code points, so lengths and family-name prefixes count characters, not bytes. ID
 * numbers pass through Upper, HasIdForm and Widened, after which the birth date sits at the same
 * offsets for both lengths. LoadFamilyName must have filled the shared set before CheckName can
 * accept a name without a dot; the ID checks need no loading.
 */
#include "login/RealNameRegistrationHelper.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include <utf8.h>

#include "platform/DateTime.h"
#include "platform/Log.h"

namespace {

constexpr std::array<int, 35> kProvinceCode{11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43,
                                            44, 45, 46, 50, 51, 52, 53, 54, 61, 62, 63, 64, 65, 71, 81, 82, 91};
// Weight i is 2^(17 - i) mod 11: the first is 2^17 mod 11 = 7, the last 2^1 = 2.
constexpr std::array<int, 17> kWeights{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
// Indexed by the remainder 0 to 10; X stands for the value 10, at remainder 2.
constexpr std::string_view kCheckCharacters = "10X98765432";

std::set<std::u32string>& FamilyNames() {
  static std::set<std::u32string> names;
  return names;
}

// True for an empty text, so callers test the length themselves.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Needs digits only and has no overflow check; the callers pass two or four digits.
int32_t Number(std::string_view digits) {
  int32_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool IsIdeograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; }
bool IsNameDot(char32_t c) { return c == 0x00B7 || c == 0x2022; }

// The code points of valid UTF-8; none for anything else.
bool Decode(std::string_view text, std::u32string& out) {
  // utf8to32 throws on malformed input, so the text is tested first. On failure out keeps its old
  // content.
  if (!utf8::is_valid(text.begin(), text.end())) return false;
  out.clear();
  utf8::utf8to32(text.begin(), text.end(), std::back_inserter(out));
  return true;
}

// 15 digits, or 17 digits and a digit or X (upper case).
bool HasIdForm(std::string_view id) {
  if (id.size() == RealNameRegistrationHelper::ID_LEN_15) return AllDigits(id);
  if (id.size() != RealNameRegistrationHelper::ID_LEN_18) return false;
  const char last = id.back();
  return AllDigits(id.substr(0, 17)) && ((last >= '0' && last <= '9') || last == 'X');
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The 18-digit form of a number of either length.
std::string Widened(std::string_view id) {
  std::string number(id);
  // Inserts the century only: 110101900307000 becomes 11010119900307000, which is 17 digits, as no
  // check character is added. In both lengths the year is then at 6, the month at 10 and the day
  // at 12.
  if (number.size() == RealNameRegistrationHelper::ID_LEN_15) number.insert(6, "19");
  return number;
}

}  // namespace

bool RealNameRegistrationHelper::CheckName(std::string_view name) {
  std::u32string chars;
  if (!Decode(name, chars) || chars.empty()) return false;
  // Only the first separator splits the name. A second one falls into the right part, where it is
  // no ideograph and fails the name. This form has no length limit and does not consult the family
  // names.
  const auto dot = std::find_if(chars.begin(), chars.end(), IsNameDot);
  if (dot != chars.end()) {
    // Ideographs, one separator, ideographs.
    const auto left = std::u32string_view(chars).substr(0, static_cast<size_t>(dot - chars.begin()));
    const auto right = std::u32string_view(chars).substr(left.size() + 1);
    return !left.empty() && !right.empty() && std::all_of(left.begin(), left.end(), IsIdeograph) &&
           std::all_of(right.begin(), right.end(), IsIdeograph);
  }
  if (chars.size() < 2 || chars.size() > 4 || !std::all_of(chars.begin(), chars.end(), IsIdeograph)) return false;
  if (FamilyNames().empty()) {
    Log::Error("call LoadFamilyName first");
    return false;
  }
  // Tries prefixes from the longest down to one character, leaving at least one for the given
  // name: a four-character name is tried with 3, 2 and 1.
  for (size_t length = chars.size() - 1; length >= 1; --length)
    if (FamilyNames().contains(chars.substr(0, length))) return true;
  return false;
}

RealNameRegistrationHelper::ErrCode RealNameRegistrationHelper::CheckID(std::string_view id) {
  const std::string number = Upper(id);
  // Comes first because the steps below cut and convert fixed positions and rely on their being
  // digits. The first rule broken decides the code returned.
  if (!HasIdForm(number)) return ErrCode::WrongFormat;
  if (std::find(kProvinceCode.begin(), kProvinceCode.end(), Number(std::string_view(number).substr(0, 2))) ==
      kProvinceCode.end())
    return ErrCode::WrongArea;
  const std::string wide = Widened(number);
  const int32_t year = Number(std::string_view(wide).substr(6, 4));
  const int32_t month = Number(std::string_view(wide).substr(10, 2));
  const int32_t day = Number(std::string_view(wide).substr(12, 2));
  // The digits must name a real date: no month 0 or 13, no 31 April, no 29 February
  // of a common year, no year 0.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
    return ErrCode::WrongBirthday;
  // Compared on the number as given: the 15-digit form carries no check character, so it ends with
  // the date check.
  if (number.size() == ID_LEN_18 && CalcCheckValue(number) != number.substr(17, 1)) return ErrCode::WrongCheckValue;
  return ErrCode::OK;
}

std::string RealNameRegistrationHelper::CalcCheckValue(std::string_view id) {
  if (id.size() < 17 || !AllDigits(id.substr(0, 17))) return std::string();
  int sum = 0;
  // For a 1 followed by sixteen zeros the sum is 7, and index 7 gives "5".
  for (size_t i = 0; i < kWeights.size(); ++i) sum += (id[i] - '0') * kWeights[i];
  return std::string(1, kCheckCharacters[static_cast<size_t>(sum % 11)]);
}

// Tests the form only, not the province, the date or the check character, so a birth date after
// now gives a negative age. Born on 7 March 1990, a person is 29 on 6 March 2020 and 30 the day
// after.
int32_t RealNameRegistrationHelper::GetAge(std::string_view id, const DateTime& now) {
  const std::string number = Upper(id);
  if (!HasIdForm(number)) return -1;
  const std::string wide = Widened(number);
  const int32_t year = Number(std::string_view(wide).substr(6, 4));
  const int32_t month = Number(std::string_view(wide).substr(10, 2));
  const int32_t day = Number(std::string_view(wide).substr(12, 2));
  int32_t age = now.Year() - year;
  if (now.Month() < month || (now.Month() == month && now.Day() < day)) --age;
  return age;
}

void RealNameRegistrationHelper::LoadFamilyName(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    // Without a further separator find_first_of gives npos, which min cuts to the end of the text;
    // at then passes the end and the loop stops.
    const size_t end = std::min(text.find_first_of(" ,\t\n", at), text.size());
    std::string_view part = text.substr(at, end - at);
    // A carriage return is no separator, so with CRLF line ends it would otherwise stay part of
    // the name and no prefix would match.
    if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
    std::u32string name;
    // Empty parts and malformed UTF-8 are skipped, and the set absorbs duplicates. Names from
    // earlier calls stay.
    if (!part.empty() && Decode(part, name)) FamilyNames().insert(name);
    at = end + 1;
  }
}

void RealNameRegistrationHelper::ResetFamilyNamesForTests() { FamilyNames().clear(); }
