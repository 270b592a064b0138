#pragma once
// MonsterAttributeScale: multipliers of one enemy's attributes; a new scale is all 1.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class MonsterAttributeScale {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 32;

  void Read(NetReader& reader);

  MonsterAttributeScale Clone() const { return *this; }

  float mMaxHitpoints = 1;
  float mAttack = 1;  // factor of minimum and maximum attack
  float mDefense = 1;
  float mResistance = 1;
  float mAccuracy = 1;
  float mEvasion = 1;
  float mBlockRate = 1;
  float mTargetBlockRateReduction = 1;
};

}  // namespace DataStructure
