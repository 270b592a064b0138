#pragma once
// The server's records of other players' briefs, for the tests of the brief caches.

#include <cstdint>
#include <string_view>

#include "LocalPlayerTestWire.h"
#include "support/TestServer.h"

namespace wire {

// utf16[units], ASCII text, NUL padded.
inline TestFrame& FixedText(TestFrame& f, std::string_view text, int units) {
  for (int i = 0; i < units; ++i) f.U16(i < static_cast<int>(text.size()) ? static_cast<uint16_t>(text[i]) : 0);
  return f;
}

// AccountBriefLoad (166): one AccountBrief, 80 bytes.
inline TestFrame Brief(int32_t player, std::string_view nickname, int16_t level = 10) {
  TestFrame f(166);
  f.I32(7).I32(player);
  FixedText(f, nickname, 17);
  return f.I16(level).I32(3).I16(2).I16(1).I32(0).I64(100).I64(200).I32(4).I16(0).I16(1);
}

}  // namespace wire
