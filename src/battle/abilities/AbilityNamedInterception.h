#pragma once
// Named passives that stand between the unit and the harmful effects put on it:
// - AbilityFlipflop: an enemy's deflectable harmful effect is, by a roll of "odds", sent
//   back to the enemy instead (the copy cannot be deflected again);
// - AbilityHolyBody: once per "cd" seconds a harmful effect becomes its beneficial
//   counterpart, or is refused when it has none;
// - AbilitySynchronizer: once per "cd" seconds the unit takes a deflectable harmful
//   effect and a copy of it reaches the one who applied it half a second later.

#include <memory>

#include "battle/BattleEffectApplier.h"
#include "battle/pawn/BattleAbility.h"

class AbilityFlipflop : public BattleAbility {
 public:
  AbilityFlipflop();
  bool OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) override;

 private:
  Formula& mOdds;
};

class AbilityHolyBody : public BattleAbility {
 public:
  AbilityHolyBody();
  bool OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) override;

 private:
  Formula& mCD;
  float mLastTriggerTime = -10000.0f;
};

class AbilitySynchronizer : public BattleAbility {
 public:
  AbilitySynchronizer();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  bool OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) override;

 private:
  void ApplyEffect(DataStructure::BattleEffectApplier echo);

  const float mDelay = 0.5f;
  Formula& mCD;
  float mLastTriggerTime = -100000.0f;
  std::shared_ptr<ABM::Request> mEffectAssetBurst;
  std::shared_ptr<ABM::Request> mEffectAssetPath;
};
