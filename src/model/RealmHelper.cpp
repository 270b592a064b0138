#include "model/RealmHelper.h"

#include <algorithm>
#include <limits>

#include "core/TextFormat.h"
#include "net/ServerReplication.h"

// Worked out in 64 bits: server values at the 16-bit extremes would overflow 32, and the
// low 16 bits kept are those of the 32-bit product either way.
int16_t RealmHelper::CalculateMaxEnergyOfPawn(int16_t rarity, int16_t level, int16_t limitBreakLevel) {
  const int64_t capacity = (int64_t{rarity} * 5 + int64_t{limitBreakLevel} * 2 + 25) * (int64_t{level} + 10);
  return static_cast<int16_t>(capacity);
}

float RealmHelper::CalculateRoughAttributeScale(int16_t energy, int16_t maxEnergy) {
  if (maxEnergy <= 0) return 1.0f;
  const float x = static_cast<float>(energy) / static_cast<float>(maxEnergy);
  if (x >= energyCutoff) return 1.0f;
  return x * 0.8f / 0.6f + 0.2f;
}

int16_t RealmHelper::CalculateRestRecoveryEnergy(int16_t zoneLevel) {
  return static_cast<int16_t>(15 * int32_t{zoneLevel} + 285);
}

std::string RealmHelper::CurrencyString(int32_t amount) {
  return TextFormat::Format("<sprite name=\"realm_currency\"> {0:N0}", amount);
}

std::string RealmHelper::CreditString(int32_t amount) {
  return TextFormat::Format("<sprite name=\"realm_credit\"> {0:N0}", amount);
}

int32_t RealmHelper::CalculateReviveTeamPrice(int16_t reviveCount) {
  const int64_t step = int64_t{reviveCount} + 1;
  const int64_t price = step * step * int64_t{ServerReplication::realmModule().mReviveInitialPrice};
  return static_cast<int32_t>(
      std::clamp<int64_t>(price, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
