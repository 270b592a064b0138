#pragma once
// LootBonus: the six idle-income bonus factors, indexed by LootBonusType minus 1 (0.25
// means a quarter more income).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "tables/LootBonusType.h"

class NetReader;

namespace DataStructure {

class LootBonus {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 24;

  void Read(NetReader& reader);

  // For a type from 1 to 6 stores the product of (1 + factor) over the factors, minus 1;
  // any other type changes nothing.
  void Set(LootBonusType type, std::span<const float> factors);
  // The stored value for a type from 1 to 6, else 0.
  float Get(LootBonusType type) const;

  std::array<float, 6> mValues{};
};

}  // namespace DataStructure
