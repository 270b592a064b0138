/*
 * Fills the six bonus slots from the network or from a list of factors, and checks the type's
 * range in Set and Get before it becomes an index.
 */
#include "model/LootBonus.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void LootBonus::Read(NetReader& reader) { WireRecord::ReadArray(reader, mValues); }

namespace {

bool InRange(LootBonusType type) {
  const auto t = static_cast<int32_t>(type);
  return t >= 1 && t <= static_cast<int32_t>(LootBonusType::Count);
}

}  // namespace

void LootBonus::Set(LootBonusType type, std::span<const float> factors) {
  if (!InRange(type)) return;
  float product = 1.0f;
  // Factors compound rather than add up: 0.25 and 0.2 give 1.25 * 1.2 = 1.5, stored as 0.5. An
  // empty list stores 0.
  for (const float factor : factors) product *= 1.0f + factor;
  mValues[static_cast<std::size_t>(type) - 1] = product - 1.0f;
}

float LootBonus::Get(LootBonusType type) const {
  return InRange(type) ? mValues[static_cast<std::size_t>(type) - 1] : 0.0f;
}

}  // namespace DataStructure
