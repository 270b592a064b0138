#pragma once
// BattleDamageReport: the audit of one damage event, written into the damage-report
// request (42 bytes). The battle keeps one report and resets it before each use; a new
// or reset report has skill multiplier 1, faction factor 1 and every other field 0.

#include <cstddef>
#include <cstdint>

class NetPacket;

namespace DataStructure {

class BattleDamageReport {
 public:
  // Bytes written.
  static constexpr std::size_t kWireSize = 42;

  void Reset() { *this = BattleDamageReport(); }
  // Ten f32 values, then i16 barrier flag.
  void Write(NetPacket& packet) const;

  float mDamage = 0;              // damage applied
  float mDamageWithOverflow = 0;  // the damage number including overflow
  float mAttack = 0;              // attack value used
  float mDefense = 0;             // defense value used
  float mSkillMultiplier = 1;
  float mCritBonus = 0;
  float mBlockMitigation = 0;
  float mDamageUp = 0;
  float mDamageDn = 0;
  float mFactionFactor = 1;
  int16_t mBarrierDamage = 0;  // 1 when the damage struck a barrier
};

}  // namespace DataStructure
