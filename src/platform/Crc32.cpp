#include "platform/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

// zlib's crc32 takes and returns the finished value (conditioning applied inside), so
// the running state is converted at each step.
uint32_t Crc32::Update(uint32_t state, std::string_view bytes) {
  uLong crc = Finish(state);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  size_t left = bytes.size();
  while (left > 0) {
    const auto chunk = static_cast<uInt>(std::min<size_t>(left, std::numeric_limits<uInt>::max()));
    crc = crc32(crc, data, chunk);
    data += chunk;
    left -= chunk;
  }
  return Finish(static_cast<uint32_t>(crc));
}
