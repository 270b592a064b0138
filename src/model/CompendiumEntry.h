#pragma once
// CompendiumEntry: the compendium entry of a hero kind.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class CompendiumEntry {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  int32_t mPawnKind = 0;
  int16_t mMaxRarity = 0;     // highest rarity reached
  int16_t mVariantFlags = 0;  // one bit per variant obtained
  int32_t mSkinFlags = 0;     // one bit per skin obtained
  int32_t mCount = 0;         // number obtained
};

}  // namespace DataStructure
