#pragma once
// PawnBattleInfoAggregation: one team member as another player or a stage fields it:
// the hero, its gear by loadout slot (an empty slot is a record with id 0), its fetter
// and the strategy preset it uses. mStrategyIndex is kept as sent; StrategyIndex() is
// the preset that exists for it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/FetterInstance.h"
#include "model/GearInstance.h"
#include "model/PawnInstance.h"

class NetReader;

namespace DataStructure {

class PawnBattleInfoAggregation {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 1506;

  void Read(NetReader& reader);

  static constexpr std::size_t kGearSlots = 20;

  // A new hero, 20 new gear records and a new fetter; strategy index 0.
  void Reset() { *this = PawnBattleInfoAggregation(); }
  // A member whose hero has id 0 and kind 0.
  static PawnBattleInfoAggregation CreateEmpty() { return PawnBattleInfoAggregation(); }
  // The strategy preset in use: mStrategyIndex when it names one of the three, else 0.
  int32_t StrategyIndex() const {
    const bool known = mStrategyIndex >= 0 && static_cast<std::size_t>(mStrategyIndex) < mPawnInstance.mStrategy.size();
    return known ? mStrategyIndex : 0;
  }

  PawnInstance mPawnInstance;
  std::array<GearInstance, kGearSlots> mGearInstances;  // by loadout slot
  FetterInstance mFetterInstance;
  int16_t mStrategyIndex = 0;  // which of the hero's three presets it uses
};

}  // namespace DataStructure
