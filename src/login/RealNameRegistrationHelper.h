#pragma once
// RealNameRegistrationHelper: the client-side rules of a real-name registration. A name
// is two to four CJK ideographs (U+4E00 to U+9FA5) led by a listed family name, or two
// runs of ideographs joined by a middle dot (U+00B7 or U+2022). An ID number is 15
// digits, or 17 digits and a digit or X: a valid province code, a real birth date (a
// 15-digit number's year is 19yy) and, for 18 digits, the ISO 7064 MOD 11-2 check
// character. The family names come from the text "FamilyName" of the bundle "tables"
// (split on blanks, commas, TABs and line feeds). Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

class DateTime;

class RealNameRegistrationHelper {
 public:
  static constexpr size_t ID_LEN_15 = 15;
  static constexpr size_t ID_LEN_18 = 18;

  enum class ErrCode : int32_t { OK = 0, WrongFormat = 1, WrongArea = 2, WrongBirthday = 3, WrongCheckValue = 4 };

  static bool CheckName(std::string_view name);
  static ErrCode CheckID(std::string_view id);
  // The check character of the first 17 digits: "10X98765432" at the weighted sum mod 11.
  static std::string CalcCheckValue(std::string_view id);
  // Age in whole years at the date of now, less one before this year's birthday; -1
  // for a number of the wrong form.
  static int32_t GetAge(std::string_view id, const DateTime& now);
  // Adds every family name of the text.
  static void LoadFamilyName(std::string_view text);
  // Forgets the family names; for tests.
  static void ResetFamilyNamesForTests();
};
