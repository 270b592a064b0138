/*
 * Walks a layout in a fixed order, once as bytes into a hash and once as text that ends with that
 * same hash. The order of fields, rows and columns is part of the fingerprint: change it and
 * values taken earlier no longer match.
 */
#include "mapmode/ZoneDump.h"

#include <fmt/format.h>

#include <ostream>

#include "mapmode/ZoneLayout.h"

namespace {

class Fnv1a {
 public:
  // Takes the low count bytes by shifting, lowest first, so the host's byte order has no effect:
  // 0x0102 with count 2 feeds 0x02, then 0x01.
  void Bytes(uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
      mHash ^= (value >> (8 * i)) & 0xffu;
      mHash *= 0x100000001b3ull;
    }
  }
  uint64_t value() const { return mHash; }

 private:
  uint64_t mHash = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t ZoneDump::Hash(const ZoneLayout& layout) {
  Fnv1a fnv;
  for (const ZoneLayout::Room& room : layout.rooms()) {
    for (int32_t v : {room.mCenter.x, room.mCenter.y, room.mHalfSize.x, room.mHalfSize.y, room.mFlags, room.mRoads})
      fnv.Bytes(static_cast<uint32_t>(v), 4);
  }
  const Int2 size = layout.size();
  for (int32_t y = 0; y < size.y; ++y) {
    for (int32_t x = 0; x < size.x; ++x) fnv.Bytes(layout.IsWalkable(x, y) ? 1u : 0u, 1);
  }
  for (int32_t y = 0; y < size.y; ++y) {
    for (int32_t x = 0; x < size.x; ++x) fnv.Bytes(static_cast<uint16_t>(layout.DistanceToWalkable(x, y)), 2);
  }
  return fnv.value();
}

void ZoneDump::Write(std::ostream& out, const ZoneLayout& layout) {
  out << "rooms " << layout.rooms().size() << '\n';
  int index = 0;
  for (const ZoneLayout::Room& room : layout.rooms()) {
    out << fmt::format("room {0} centre ({1}, {2}) half ({3}, {4}) flags {5} roads {6}\n", index++, room.mCenter.x,
                       room.mCenter.y, room.mHalfSize.x, room.mHalfSize.y, room.mFlags, room.mRoads);
  }
  const Int2 size = layout.size();
  std::string row;
  out << "walkable:\n";
  for (int32_t y = 0; y < size.y; ++y) {
    row.clear();
    for (int32_t x = 0; x < size.x; ++x) row += layout.IsWalkable(x, y) ? '.' : '#';
    out << row << '\n';
  }
  out << "distance:\n";
  for (int32_t y = 0; y < size.y; ++y) {
    row.clear();
    // One character a cell holds for distances 0 to 9; a 10 would print as ':'.
    for (int32_t x = 0; x < size.x; ++x) row += static_cast<char>('0' + layout.DistanceToWalkable(x, y));
    out << row << '\n';
  }
  out << fmt::format("hash {0:016x}\n", Hash(layout));
}
