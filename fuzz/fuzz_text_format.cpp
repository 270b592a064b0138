// The number formatter: standard and custom number formats of every value type,
// composite texts ("{0,-25:N0}") filled from a fixed set of arguments, and date
// patterns (the value bytes as ticks, clamped into the calendar's range).
// Input: [kind byte][8 value bytes][format text].
#include <cstring>

#include "FuzzInput.h"
#include "core/TextFormat.h"
#include "platform/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t kind = input.Byte();
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | input.Byte();
  const std::string_view format = input.Rest();
  double asDouble;
  std::memcpy(&asDouble, &bits, sizeof asDouble);
  float asFloat;
  const auto low = static_cast<uint32_t>(bits);
  std::memcpy(&asFloat, &low, sizeof asFloat);
  switch (kind % 6) {
    case 0:
      TextFormat::Number(static_cast<int64_t>(bits), format);
      break;
    case 1:
      TextFormat::Number(bits, format);
      break;
    case 2:
      TextFormat::Number(asDouble, format);
      break;
    case 3:
      TextFormat::Number(asFloat, format);
      break;
    case 4:
      TextFormat::RoundHalfToEvenToInt64(asDouble);
      break;
    default:
      TextFormat::Format(format, static_cast<int64_t>(bits), bits, asDouble, asFloat, "text", true);
      TextFormat::Date(DateTime(static_cast<int64_t>(bits >> 1), DateTimeKind::Utc), format,
                       static_cast<TextFormat::Culture>(kind / 6 % 4));
      break;
  }
  return 0;
}
