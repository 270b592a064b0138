#pragma once
// RequestTextLimit: the length check of a text the player typed, applied by a request
// builder before it creates its packet. Texts go on the wire as UTF-16LE behind a u16
// byte count, and each has a limit of Defines counted in UTF-16 units (a character
// above U+FFFF takes two). A text over its limit is refused with a log line that names
// the request, the field and the lengths, never the text itself, since some of these
// texts are personal data.

#include <cstdint>
#include <string_view>

#include "net/PlayerMessage.h"

class RequestTextLimit {
 public:
  // The UTF-16 units the text is sent as (invalid UTF-8 counts as U+FFFD, as it is sent).
  static int32_t Utf16Units(std::string_view text);
  // True when the text has at most maxUnits units; otherwise logs the refusal of the
  // request msg for its field and returns false.
  static bool Fits(PlayerMessage msg, std::string_view field, std::string_view text, int32_t maxUnits);
};
