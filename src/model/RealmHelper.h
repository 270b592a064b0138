#pragma once
// RealmHelper: the client-side rules of the map modes that the player data model needs.
// Static and stateless; the server applies its own copy of these rules.

#include <cstdint>
#include <string>

class RealmHelper {
 public:
  // The energy ratio from which a hero fights at full strength.
  static constexpr float energyCutoff = 0.6f;
  // The energy ratio above which a hero's energy counts as sufficient; the map modes'
  // hero widgets colour and mark energy against it.
  static constexpr float energyThreshold = 0.55f;

  // A map-mode hero's energy capacity: (rarity x 5 + limit breaks x 2 + 25) x (level +
  // 10), kept to 16 bits as the hero views hold it.
  static int16_t CalculateMaxEnergyOfPawn(int16_t rarity, int16_t level, int16_t limitBreakLevel);
  // How strongly a tired hero roughly fights: 0.2 + 0.8 x ratio / 0.6 below the cutoff
  // ratio, else 1. A hero without capacity counts as rested.
  static float CalculateRoughAttributeScale(int16_t energy, int16_t maxEnergy);
  // The energy a rest at the facility restores: 15 x zone level + 285, kept to 16 bits.
  static int16_t CalculateRestRecoveryEnergy(int16_t zoneLevel);
  // An amount of the run currency as rich text: its sprite, a space, the amount with
  // digit grouping ("N0").
  static std::string CurrencyString(int32_t amount);
  // An amount of season credit as rich text, in the same form with the credit's sprite.
  static std::string CreditString(int32_t amount);
  // The gold a revive of the whole party costs after count revives: (count + 1)^2 x the
  // server's initial revive price, worked out in 64 bits and kept within 32.
  static int32_t CalculateReviveTeamPrice(int16_t reviveCount);
  // The price of a tutor's lesson: with x = zone level - 1, base x 0.5 x (2x + 1 + 0.1x^2
  // + 0.003x^3) in single precision, rounded half to even, times (lessons taken + 2),
  // kept within 32 bits.
  static int32_t CalculateSkillPurchasePrice(int32_t basePrice, int16_t zoneLevel, int16_t repeat);
  // The run currency one fallen hero's revival costs at the run level: 3L^2 + 0.3L^3 in
  // single precision (the powers taken in 32-bit integers), rounded half to even.
  static int32_t CalculateReviveSingleCost(int16_t level);
};
