/*
 * Computes the hit rate and base damage from two opposing values, reading the combat constants
 * from ServerReplication at each call.
 */
#include "battle/BattleFormula.h"

#include <cmath>

#include "net/ServerReplication.h"
#include "platform/Mathf.h"

float BattleFormula::HitRate(float accuracy, float evasion) {
  if (accuracy == 0.0f && evasion == 0.0f) return 1.0f;
  const auto& combat = ServerReplication::combatModule();
  const float rate = 1.0f - (evasion / (accuracy + evasion) * combat.mHitrateCalcA + combat.mHitrateCalcB);
  // Tested before the clamps, because both comparisons are false for NaN and would let it through.
  if (std::isnan(rate)) return 1.0f;
  if (rate < 0.0f) return 0.0f;
  if (rate > 1.0f) return 1.0f;
  return rate;
}

float BattleFormula::CalculateBaseDamageNumber(float attack, float defense) {
  const float sum = attack + defense;
  if (std::isnan(sum)) return 0.0f;  // a NaN side, or infinities of both signs
  float ratio = 0.0f;
  if (sum <= 1.0f) {
    ratio = attack;
  } else if (attack > 1.0f) {
    // Attack 100 against defense 300 gives 0.25; with N = 1 the damage is 25.
    ratio = attack / sum;
  }
  const float damage = Mathf::Pow(ratio, ServerReplication::combatModule().mDamageFormulaN) * attack;
  return std::isnan(damage) ? 0.0f : damage;
}
