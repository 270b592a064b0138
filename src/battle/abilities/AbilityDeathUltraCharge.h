#pragma once
// Passives tied to deaths, to the unit's ultra and to ultra charge:
// - AbilityMementoBarrier: "delay" seconds after the unit's death its living allies get
//   a barrier of "barrier" x a drawn attack and a heal of "heal" x their maximum hit points;
// - AbilityMementoBlast: after "delay" seconds "atk" x the unit's maximum hit points is
//   split as fixed damage over the enemies it last saw;
// - AbilityMementoUltraCharge: after "delay" seconds its living allies gain "charge"
//   ultra charge and its living enemies charge slower for "duration" seconds;
// - AbilityChargeAfterBeingDodged: "charge" ultra charge "delay" seconds after a hit of
//   the unit was dodged;
// - AbilityChargeOnStart: "charge" ultra charge at set-up, paid for by a charge slow
//   of "slow";
// - AbilityBeforeUltraIcePillar: when the ultra triggers, an ice pillar of "atk" x attack
//   on an enemy (preferring shielded ones and the unit's target), "barrier_bonus" more
//   against a barrier;
// - AbilityAfterUltraDamageMitigation: "mitigation" less damage taken for "duration"
//   seconds after each ultra;
// - AbilityPerfectMovement: after an ultra, the first ultra kill that wins a roll of
//   "odds" gives back "ultra_charge";
// - AbilityIsolateTime: only a visual at the unit's feet.
// The mementos act on the unit's ally and enemy lists as they stood when it died.

#include <memory>
#include <vector>

#include "battle/pawn/BattleAbility.h"

class AbilityMementoBarrier : public BattleAbility {
 public:
  AbilityMementoBarrier();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;

 private:
  void OnShouldApplyBarrier();

  Formula& mHeal;
  Formula& mBarrier;
  Formula& mDelay;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityMementoBlast : public BattleAbility {
 public:
  AbilityMementoBlast();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;
  void OnReplayDamage(DataStructure::BattleDamage& damage) override;

 private:
  void OnShouldDealDamage();

  Formula& mAtk;
  Formula& mDelay;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityMementoUltraCharge : public BattleAbility {
 public:
  AbilityMementoUltraCharge();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;

 private:
  void OnShouldApplyUltraCharge();

  Formula& mCharge;
  Formula& mDuration;
  Formula& mDelay;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityChargeAfterBeingDodged : public BattleAbility {
 public:
  AbilityChargeAfterBeingDodged();
  void OnInit() override {}
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  void ApplyEffect();

  Formula& mCharge;
  Formula& mDelay;
};

class AbilityChargeOnStart : public BattleAbility {
 public:
  AbilityChargeOnStart();
  void OnInit() override;

 private:
  Formula& mCharge;
  Formula& mSlow;
};

class AbilityBeforeUltraIcePillar : public BattleAbility {
 public:
  AbilityBeforeUltraIcePillar();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnUltraTrigger(BattleAbility& ultra) override;
  void OnPreDealDamageCalc(DataStructure::BattleDamageCalc& calc) override;
  void OnReplayDamage(DataStructure::BattleDamage& damage) override;

 private:
  BattlePawn* PickTarget();

  Formula& mAtk;
  Formula& mBarrierBonus;
  std::vector<BattlePawn*> mCandidates;  // reused by every pick
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityAfterUltraDamageMitigation : public BattleAbility {
 public:
  AbilityAfterUltraDamageMitigation();
  void OnInit() override {}
  void OnUltraTriggerComplete(BattleAbility& ultra) override;

 private:
  Formula& mMitigation;
  Formula& mDuration;
};

class AbilityPerfectMovement : public BattleAbility {
 public:
  AbilityPerfectMovement();
  void OnInit() override { Reset(); }
  void OnUltraTriggerComplete(BattleAbility& /*ultra*/) override { mIfOnce = true; }
  void OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& damage) override;
  bool armed() const { return mIfOnce; }

 private:
  void Reset();
  void ApplyEffect();

  Formula& mOdds;
  Formula& mUltraCharge;
  float mApplyOdds = 0;
  float mApplyUltraCharge = 0;
  bool mIfOnce = false;
};

class AbilityIsolateTime : public BattleAbility {
 public:
  void Warmup() override;
  void OnInit() override;

 private:
  std::shared_ptr<ABM::Request> mEffectAsset;
};
