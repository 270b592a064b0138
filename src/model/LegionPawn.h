#pragma once
// LegionPawn: a hero taking part in the Legion season.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/PawnInstance.h"

class NetReader;

namespace DataStructure {

class LegionPawn {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = PawnInstance::kWireSize + 19;

  void Read(NetReader& reader);

  // The strategy preset in use: mStrategyIndex when it names one of the hero's three, else
  // 0, so that a server value never indexes past the presets.
  int32_t StrategyIndex() const {
    const bool known = mStrategyIndex >= 0 && static_cast<std::size_t>(mStrategyIndex) < mInstance.mStrategy.size();
    return known ? mStrategyIndex : 0;
  }

  PawnInstance mInstance;
  bool mDead = false;                  // dead for the rest of the season
  float mLifePercent = 0;              // remaining life, a share 0 to 1
  int32_t mUltra = 0;                  // LegionSkill id set as its ultra; 0: none
  std::array<int32_t, 2> mPassives{};  // LegionSkill ids in the two passive places; 0: none
  int16_t mStrategyIndex = 0;          // strategy preset in use
};

}  // namespace DataStructure
