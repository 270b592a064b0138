#include "net/RequestTextLimit.h"

#include <vector>

#include "net/StringHelper.h"
#include "platform/Log.h"

int32_t RequestTextLimit::Utf16Units(std::string_view text) {
  std::vector<uint8_t> encoded;
  StringHelper::AppendUtf16Le(text, encoded);
  return static_cast<int32_t>(encoded.size() / 2);
}

bool RequestTextLimit::Fits(PlayerMessage msg, std::string_view field, std::string_view text, int32_t maxUnits) {
  // Every UTF-8 byte is at most one UTF-16 unit, so a short text needs no encoding.
  if (text.size() <= static_cast<std::size_t>(maxUnits)) return true;
  const int32_t units = Utf16Units(text);
  if (units <= maxUnits) return true;
  Log::Warning("Request {0} not sent: its {1} is {2} UTF-16 units long, at most {3} are allowed",
               PlayerMessageName(msg), field, units, maxUnits);
  return false;
}
