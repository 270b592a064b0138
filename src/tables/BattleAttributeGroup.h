#pragma once
// BattleAttributeGroup: multipliers that a mode or a stage applies to enemies; 1 leaves
// an attribute unchanged, so a new group is all 1 and adds no heal-receive reduction. The
// wire form is the eleven factors; mHealReceiveDown is not on it and is 0 after reading.

#include <cstddef>
#include <cstdint>

class NetReader;
class TableReader;

namespace DataStructure {

class BattleAttributeGroup {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 44;

  void Read(NetReader& reader);
  // The eleven factors as table columns, in wire order; mHealReceiveDown is left as it is.
  void ReadColumns(TableReader& row);

  float mHitpoint = 1;  // factor of maximum hit points
  float mMinAttack = 1;
  float mMaxAttack = 1;
  float mDefense = 1;
  float mResistance = 1;
  float mAccuracy = 1;
  float mEvasion = 1;
  float mCriticalRate = 1;
  float mCriticalDamageRate = 1;
  float mParryRate = 1;        // factor of block rate
  float mParryDamage = 1;      // factor of block damage rate
  float mHealReceiveDown = 0;  // added to the heal-receive reduction; not on the wire
};

}  // namespace DataStructure
