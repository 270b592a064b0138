#include "model/RealmHelper.h"

#include <algorithm>
#include <cmath>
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

namespace {

// The nearest integer to a float, halves to the even neighbour, within 32 bits.
int64_t NearestEven(float value) {
  if (!std::isfinite(value)) return value > 0.0f ? std::numeric_limits<int32_t>::max() : 0;
  const float rounded = std::nearbyint(value);  // the default rounding mode: to nearest, ties to even
  return static_cast<int64_t>(std::clamp(rounded, -2147483648.0f, 2147483520.0f));
}

int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t RealmHelper::CalculateSkillPurchasePrice(int32_t basePrice, int16_t zoneLevel, int16_t repeat) {
  const float x = static_cast<float>(zoneLevel) - 1.0f;
  const float growth = 2.0f * x + 1.0f + 0.1f * x * x + 0.003f * x * x * x;
  const float price = static_cast<float>(basePrice) * 0.5f * growth;
  return Clamp32(NearestEven(price) * (int64_t{repeat} + 2));
}

int32_t RealmHelper::CalculateReviveSingleCost(int16_t level) {
  const int32_t square = int32_t{level} * level;
  // The cube of a level above 1290 leaves 32 bits; it wraps as the server's 32-bit product.
  const auto cube = static_cast<int32_t>(int64_t{square} * level);
  return Clamp32(NearestEven(3.0f * static_cast<float>(square) + 0.3f * static_cast<float>(cube)));
}
