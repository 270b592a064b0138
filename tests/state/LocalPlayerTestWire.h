#pragma once
// The records of the account cache's messages as the server writes them, for the tests
// of the roster, gear, loadout and stack handlers and for the login benchmark.

#include <array>
#include <cstdint>
#include <vector>

#include "net/TcpServerProxy.h"
#include "support/TestServer.h"

namespace wire {

struct Hero {
  int32_t id = 0;
  int32_t kind = 1;
  int16_t rarity = 1;
  int16_t limitBreaks = 0;
  int64_t aidID = 0;
  int16_t level = 1;
  std::array<int16_t, 4> limitBreakPoints{};
};

// PawnInstance: 48 bytes of fields, then three all-zero strategies of 30 bytes.
inline TestFrame& Add(TestFrame& f, const Hero& h) {
  f.I32(h.id).I32(h.kind).I16(0).I16(h.rarity).I16(h.level).I32(0).I16(h.limitBreaks);
  for (int16_t point : h.limitBreakPoints) f.I16(point);
  f.I16(0).I16(0).I64(h.aidID).I64(0);
  static const std::vector<uint8_t> kStrategies(90, 0);
  return f.Raw(kStrategies);
}

struct Piece {
  int32_t id = 0;
  int32_t kind = 0;
  int32_t exclusive = 0;
  int16_t quality = 0;
  int16_t level = 1;
};

// GearInstance: 68 bytes.
inline TestFrame& Add(TestFrame& f, const Piece& g) {
  f.I32(g.id).I32(g.kind).I32(g.exclusive).I16(g.quality).I16(g.level).I32(0);
  for (int i = 0; i < 3; ++i) f.I32(0);
  for (int i = 0; i < 9; ++i) f.F32(0.0f);
  return f;
}

struct Set {
  int32_t id = 0;
  int32_t pawn = 0;
  int16_t type = 0;
  std::array<int32_t, 20> gears{};
  std::array<int16_t, 20> places{};
};

// PawnLoadoutInstance: 130 bytes.
inline TestFrame& Add(TestFrame& f, const Set& l) {
  f.I32(l.id).I32(l.pawn).I16(l.type);
  for (int32_t g : l.gears) f.I32(g);
  for (int16_t p : l.places) f.I16(p);
  return f;
}

struct Team {
  int16_t id = 0;
  std::array<int32_t, 4> members{};
  std::array<int32_t, 4> loadouts{};
  std::array<int16_t, 4> presets{};
};

// TeamInstance: i16 id, a 34-byte name field (left empty), members, loadouts, presets.
inline TestFrame& Add(TestFrame& f, const Team& t) {
  static const std::vector<uint8_t> kName(34, 0);
  f.I16(t.id).Raw(kName);
  for (int32_t m : t.members) f.I32(m);
  for (int32_t l : t.loadouts) f.I32(l);
  for (int16_t p : t.presets) f.I16(p);
  return f;
}

// A message of single records back to back.
template <class... R>
TestFrame Message(uint16_t id, const R&... records) {
  TestFrame f(id);
  (Add(f, records), ...);
  return f;
}

// A load message: i16 count, then the records.
template <class R>
TestFrame Load(uint16_t id, const std::vector<R>& records) {
  TestFrame f(id);
  f.I16(static_cast<int16_t>(records.size()));
  for (const R& r : records) Add(f, r);
  return f;
}

// Sends the frame with another one right behind it, as one write, and waits until the
// client has closed the world connection.
inline bool SendUntilClosed(TestConnection& client, TcpServerProxy& world, const TestFrame& frame,
                            const TestFrame& after) {
  std::vector<uint8_t> bytes = frame.bytes();
  const std::vector<uint8_t> next = after.bytes();
  bytes.insert(bytes.end(), next.begin(), next.end());
  client.SendBytes(bytes);
  return PumpUntil([&world] { return !world.connected(); }, [&world] { world.Update(0.0f); });
}

}  // namespace wire
