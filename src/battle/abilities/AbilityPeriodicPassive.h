#pragma once
// Passives that act on a fixed rhythm of battle time while their unit lives:
// - AbilityContinuousAggro: every second, each enemy within 13 units gains "value" aggro
//   toward the unit;
// - AbilityContinuousSuperCharge: "value" ultra charge per second, in steps of a fifth;
// - AbilityPeriodicallySelfHeal: a heal of "rate" x maximum hit points every "interval"
//   seconds.

#include "battle/pawn/BattleAbility.h"

// Acts every `interval` seconds of its unit's life with the "value" read at set-up and
// at a revive; the remainder of each wait carries over, also across a revive.
class AbilityContinuousPassive : public BattleAbility {
 public:
  void OnInit() override;
  void Tick(float timeslice) override;

 protected:
  explicit AbilityContinuousPassive(float interval) : mValue(AddParam("value")), mInterval(interval) {}
  virtual void Step() = 0;

  float mPerSecondIncrement = 0;

 private:
  Formula& mValue;
  float mInterval;
  float mTickTimer = 0;
};

class AbilityContinuousAggro : public AbilityContinuousPassive {
 public:
  static constexpr float tickInterval = 1.0f;
  static constexpr float rangeSq = 169.0f;

  AbilityContinuousAggro() : AbilityContinuousPassive(tickInterval) {}

 protected:
  void Step() override;
};

class AbilityContinuousSuperCharge : public AbilityContinuousPassive {
 public:
  static constexpr float tickInterval = 0.2f;

  AbilityContinuousSuperCharge() : AbilityContinuousPassive(tickInterval) {}

 protected:
  void Step() override;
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
