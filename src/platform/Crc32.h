#pragma once
// CRC-32 as zip and PNG compute it (reflected polynomial 0xEDB88320, initial and
// final value 0xFFFFFFFF): the optional checksum of a bundle list line.
// Computed by zlib. Users: core's bundle update, the animator's name hashes, tests.

#include <cstddef>
#include <cstdint>
#include <string_view>

class Crc32 {
 public:
  static uint32_t Of(std::string_view bytes) { return Finish(Update(Start(), bytes)); }

  // Incremental form: Finish(Update(Update(Start(), a), b)) == Of(a + b).
  static constexpr uint32_t Start() { return 0xFFFFFFFFu; }
  static uint32_t Update(uint32_t state, std::string_view bytes);
  static constexpr uint32_t Finish(uint32_t state) { return state ^ 0xFFFFFFFFu; }
};
