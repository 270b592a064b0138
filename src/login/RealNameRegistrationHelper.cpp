#include "login/RealNameRegistrationHelper.h"

#include <string>

#include "platform/DateTime.h"

namespace {

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int32_t Number(std::string_view digits) {
  int32_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

int32_t RealNameRegistrationHelper::GetAge(std::string_view id, const DateTime& now) {
  std::string number(id);
  if (number.size() == ID_LEN_15) {
    if (!AllDigits(number)) return -1;
    number.insert(6, "19");
  } else if (number.size() == ID_LEN_18) {
    const char last = number.back();
    if (!AllDigits(std::string_view(number).substr(0, 17)) || !(AllDigits(std::string_view(&last, 1)) || last == 'x' || last == 'X'))
      return -1;
  } else {
    return -1;
  }
  const std::string_view digits(number);
  const int32_t year = Number(digits.substr(6, 4));
  const int32_t month = Number(digits.substr(10, 2));
  const int32_t day = Number(digits.substr(12, 2));
  int32_t age = now.Year() - year;
  if (now.Month() < month || (now.Month() == month && now.Day() < day)) --age;
  return age;
}
