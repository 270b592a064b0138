#pragma once
// Passives that act on a fixed rhythm of battle time while their unit lives:
// - AbilityContinuousAggro: every second, each enemy within 13 units gains "value" aggro
//   toward the unit;
// - AbilityContinuousSuperCharge: "value" ultra charge per second, in steps of a fifth;
// - AbilityPeriodicallySelfHeal: a heal of "rate" x maximum hit points every "interval"
//   seconds.

#include "battle/abilities/BattleAbility.h"

class AbilityContinuousAggro : public BattleAbility {
 public:
  static constexpr float tickInterval = 1.0f;
  static constexpr float rangeSq = 169.0f;

  AbilityContinuousAggro();
  void OnInit() override;
  void Tick(float timeslice) override;

 private:
  Formula& mValue;
  float mPerSecondIncrement = 0;
  float mTickTimer = 0;
};

class AbilityContinuousSuperCharge : public BattleAbility {
 public:
  static constexpr float tickInterval = 0.2f;

  AbilityContinuousSuperCharge();
  void OnInit() override;
  void Tick(float timeslice) override;

 private:
  Formula& mValue;
  float mPerSecondIncrement = 0;
  float mTickTimer = 0;
};

class AbilityPeriodicallySelfHeal : public BattleAbility {
 public:
  AbilityPeriodicallySelfHeal();
  void OnInit() override;
  void Tick(float timeslice) override;

 private:
  Formula& mInterval;
  Formula& mRate;
  float mTimer = 0;
};
