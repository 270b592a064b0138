/*
 * Splits the guest flag off an aggregator user name and keeps it in a static member.
 */
#include "login/DouYinHelper.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/TextParse.h"

void DouYinHelper::ProcessUserInfo(AggregatorSdk::User& user) {
  std::vector<std::string_view> parts;
  const std::string_view name = user.userName;
  const std::string_view separator = kSeparator;
  size_t at = 0;
  while (at <= name.size()) {
    const size_t end = std::min(name.find(separator, at), name.size());
    if (end > at) parts.push_back(name.substr(at, end - at));
    at = end + separator.size();
  }
  // "abc@@@True" gives the parts "abc" and "True"; a lone part leaves name and flag as they were.
  if (parts.size() < 2) return;
  // Copied, since the parts are views into the name overwritten below.
  const std::string first(parts[0]);
  const std::string_view flag = TextParse::Trim(parts[1]);
  if (TextParse::EqualsIgnoreAsciiCase(flag, "true")) isGuest = true;
  else if (TextParse::EqualsIgnoreAsciiCase(flag, "false")) isGuest = false;
  user.userName = first;
}
