#pragma once
// Builders of the records that the battle-start messages (170, 2202) and the replay
// stream carry, written into a TestFrame field by field as the server writes them.
// Fields a builder does not name are zero.

#include <cstdint>
#include <span>
#include <vector>

#include "support/TestServer.h"

namespace battlewire {

struct Hero {
  int32_t id = 0;
  int32_t kind = 0;
  int16_t level = 1;
};

// PawnBattleInfoAggregation: the hero (138 bytes), 20 gear records (68 each), the
// fetter (6) and the strategy index (2): 1506 bytes.
inline TestFrame& Add(TestFrame& f, const Hero& h) {
  f.I32(h.id).I32(h.kind).I16(0).I16(1).I16(h.level);
  static const std::vector<uint8_t> kRest(1506 - 14, 0);
  return f.Raw(kRest);
}

// Four heroes in team order.
inline TestFrame& AddTeam(TestFrame& f, const std::vector<Hero>& team) {
  for (const Hero& h : team) Add(f, h);
  return f;
}

struct Talent {
  int32_t kind = 0;
  int16_t level = 0;
};

inline TestFrame& Add(TestFrame& f, const Talent& t) { return f.I32(t.kind).I16(t.level); }

// An i16 count and the talents.
inline TestFrame& AddTalents(TestFrame& f, const std::vector<Talent>& talents) {
  f.I16(static_cast<int16_t>(talents.size()));
  for (const Talent& t : talents) Add(f, t);
  return f;
}

// The 32 enemy talent records: the given ones first, then records of kind 0.
inline TestFrame& AddEnemyTalents(TestFrame& f, const std::vector<Talent>& talents) {
  for (const Talent& t : talents) Add(f, t);
  for (std::size_t i = talents.size(); i < 32; ++i) Add(f, Talent{});
  return f;
}

struct Proxy {
  int32_t id = 0;
  int32_t kind = 0;
  int16_t level = 1;
};

// BattlePawnProxyDesc: 30 bytes of spawn fields, then the 32-byte attribute scale.
inline TestFrame& Add(TestFrame& f, const Proxy& p) {
  f.I32(p.id).I32(p.kind).I16(p.level).I16(0).I16(0).F32(1.0f).I32(1).F32(0.0f).F32(0.0f);
  static const std::vector<uint8_t> kScale(32, 0);
  return f.Raw(kScale);
}

// An i16 count and the proxies.
inline TestFrame& AddProxies(TestFrame& f, const std::vector<Proxy>& proxies) {
  f.I16(static_cast<int16_t>(proxies.size()));
  for (const Proxy& p : proxies) Add(f, p);
  return f;
}

// The body of a frame built only to collect bytes (a replay stream).
inline std::vector<uint8_t> Body(const TestFrame& f) {
  const std::vector<uint8_t> bytes = f.bytes();
  return std::vector<uint8_t>(bytes.begin() + 4, bytes.end());
}

}  // namespace battlewire
