#pragma once
// Int2: a cell or a size on a zone grid, or a zone's cell on the map of zones. x grows
// to the east, y to the south.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

struct Int2 {
  int32_t x = 0;
  int32_t y = 0;

  Int2 east() const { return {x + 1, y}; }
  Int2 west() const { return {x - 1, y}; }
  Int2 north() const { return {x, y - 1}; }
  Int2 south() const { return {x, y + 1}; }

  // Computed in 64 bits: grid values are small, but a descriptor's are taken as written.
  int64_t ManhattanDistance(const Int2& against) const {
    return std::llabs(static_cast<int64_t>(against.x) - x) + std::llabs(static_cast<int64_t>(against.y) - y);
  }

  bool operator==(const Int2&) const = default;
};

template <>
struct std::hash<Int2> {
  std::size_t operator()(const Int2& v) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                 static_cast<uint32_t>(v.y));
  }
};
