#pragma once
// RealNameRegistrationHelper: the client-side rules of a national ID number. An ID
// number is 15 digits, or 17 digits and a digit or X; a 15-digit number's year is 19yy.

#include <cstdint>
#include <string_view>

class DateTime;

class RealNameRegistrationHelper {
 public:
  static constexpr size_t ID_LEN_15 = 15;
  static constexpr size_t ID_LEN_18 = 18;

  // Age in whole years at the date of now, less one before this year's birthday; -1
  // for a number of the wrong form.
  static int32_t GetAge(std::string_view id, const DateTime& now);
};
