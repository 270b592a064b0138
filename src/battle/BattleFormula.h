#pragma once
// BattleFormula: the hit rate, the base damage and the combination of a paired "up" and
// "down" modifier, with the combat constants A, B and N of the server configuration
// (its combat module; they arrive after login, before any battle, and have no client
// defaults). Single precision throughout; no NaN leaves these functions.

class BattleFormula {
 public:
  // clamp01(1 - (evasion / (accuracy + evasion) * A + B)). Accuracy and evasion both 0
  // give 1 (never dodged), and so does any input that leaves the quotient undefined
  // (NaN), as a dodge roll compares its draw against this value.
  static float HitRate(float accuracy, float evasion);
  // r^N * attack, with r = attack when attack + defense <= 1, else attack / (attack +
  // defense) when attack > 1, else 0. NaN inputs and undefined results give 0.
  static float CalculateBaseDamageNumber(float attack, float defense);
  // max(0, 1 + up) * max(0, 1 - down); a NaN side counts as 0, and so does 0 times an
  // infinite side.
  // Inline: it is read for every unit every frame.
  static float CalculateDualModifier(float up, float down) {
    const float modifier = NotBelowZero(1.0f + up) * NotBelowZero(1.0f - down);
    return modifier == modifier ? modifier : 0.0f;  // NaN: 0 times an infinite side
  }

 private:
  // max(0, value), with NaN as 0.
  static float NotBelowZero(float value) { return value > 0.0f ? value : 0.0f; }
};
