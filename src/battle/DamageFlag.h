#pragma once
// DamageFlag: what happened to one damage.

#include <cstdint>

enum class DamageFlag : int32_t {
  None = 0,
  Dodged = 1,
  Critical = 2,
  Blocked = 4,
  Immune = 8,
  FinalBlowReplay = 16,  // the recorded blow that killed its target in a replay
};

constexpr DamageFlag operator|(DamageFlag a, DamageFlag b) {
  return static_cast<DamageFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr DamageFlag& operator|=(DamageFlag& a, DamageFlag b) { return a = a | b; }
constexpr DamageFlag operator&(DamageFlag a, DamageFlag b) {
  return static_cast<DamageFlag>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Whether every bit of `flag` is set in `value`.
constexpr bool HasFlag(DamageFlag value, DamageFlag flag) { return (value & flag) == flag; }
