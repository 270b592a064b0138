#pragma once
// ZoneDump: a built layout as text for review (rooms in order, the walkable grid and the
// distance map, one line a row) and as one 64-bit fingerprint, so that two builds, two
// machines or a checker written apart can be compared at a glance.

#include <cstdint>
#include <iosfwd>

class ZoneLayout;

namespace ZoneDump {

// FNV-1a 64 over each room's centre, half size, flags and roads (4-byte little-endian),
// then the walkable grid (one byte a cell) and the distance map (2-byte little-endian),
// rows from north to south.
uint64_t Hash(const ZoneLayout& layout);

// "rooms N", one "room ..." line a room, "walkable:" ('.' walkable, '#' not),
// "distance:" (one digit a cell) and "hash ..." (16 hex digits).
void Write(std::ostream& out, const ZoneLayout& layout);

}  // namespace ZoneDump
