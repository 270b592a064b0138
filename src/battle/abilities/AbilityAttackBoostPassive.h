#pragma once
// Passives that act on their unit's own hits and heals:
// - damage boosts on the calculation of every hit of the unit's other abilities:
//   AbilityExpelOneOnAutoAttackHitAndBoostAttack ("atk" on an auto hit of a target with a
//   purgeable buff, which the hit then strips), AbilityBoostAttackAgainstBarrier,
//   AbilityBoostAttackAgainstBurning, AbilityBoostAttackWhenHitpointLow (at or below
//   "threshold" of the hit points), AbilityBoostAttackAgainstTargetingAlly (a target not
//   attacking the unit) and AbilityBarrierPunisher ("value" against a barrier the hit
//   does not ignore);
// - AbilityForceDuel: the last target of the unit's auto attacks is made to attack it;
// - AbilityAggroUp, AbilityAggroDown: an aggro shift of "value" for the battle;
// - rolls on the seeded sequence: AbilityBuffOrDebuffOnHit and
//   AbilityBuffOrDebuffHealReceiveOnHit (debuffs on a hit target, buffs on a healed
//   ally, chance "rates"), AbilityChanceOfInflictBurnAfterAttack ("odds" of a burn) and
//   AbilityChanceOfDoubleAttack ("odds" of a second auto strike or heal "delay" seconds
//   later, on the process-wide timers).

#include <vector>

#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattleAbility.h"
#include "platform/Ref.h"

class AbilityExpelOneOnAutoAttackHitAndBoostAttack : public BattleAbility {
 public:
  AbilityExpelOneOnAutoAttackHitAndBoostAttack();
  void OnInit() override { mBattleEffectCache.clear(); }
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mAtk;
  std::vector<DataStructure::BattleEffect*> mBattleEffectCache;
};

// A boost named by `key` whose condition is a test on the calculation; a condition of
// its own reads the formula named `leadingKey`, which comes first in the text.
class AbilityConditionalAttackBoost : public BattleAbility {
 public:
  void OnInit() override {}
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;

 protected:
  explicit AbilityConditionalAttackBoost(const char* key, const char* leadingKey = nullptr)
      : mLeading(leadingKey ? &AddParam(leadingKey) : nullptr), mBoost(AddParam(key)) {}
  virtual bool Holds(const DataStructure::BattleDamageCalc& calc) = 0;
  Formula* leading() const { return mLeading; }

 private:
  Formula* mLeading;
  Formula& mBoost;
};

class AbilityBoostAttackAgainstBarrier : public AbilityConditionalAttackBoost {
 public:
  AbilityBoostAttackAgainstBarrier() : AbilityConditionalAttackBoost("atk") {}

 protected:
  bool Holds(const DataStructure::BattleDamageCalc& calc) override;
};

class AbilityBoostAttackAgainstBurning : public AbilityConditionalAttackBoost {
 public:
  AbilityBoostAttackAgainstBurning() : AbilityConditionalAttackBoost("atk") {}

 protected:
  bool Holds(const DataStructure::BattleDamageCalc& calc) override;
};

class AbilityBoostAttackWhenHitpointLow : public AbilityConditionalAttackBoost {
 public:
  AbilityBoostAttackWhenHitpointLow() : AbilityConditionalAttackBoost("atk", "threshold") {}

 protected:
  bool Holds(const DataStructure::BattleDamageCalc& calc) override;
};

class AbilityBoostAttackAgainstTargetingAlly : public AbilityConditionalAttackBoost {
 public:
  AbilityBoostAttackAgainstTargetingAlly() : AbilityConditionalAttackBoost("atk") {}

 protected:
  bool Holds(const DataStructure::BattleDamageCalc& calc) override;
};

class AbilityBarrierPunisher : public AbilityConditionalAttackBoost {
 public:
  AbilityBarrierPunisher() : AbilityConditionalAttackBoost("value") {}

 protected:
  bool Holds(const DataStructure::BattleDamageCalc& calc) override;
};

class AbilityForceDuel : public BattleAbility {
 public:
  void OnInit() override {}
  void OnRelease() override { EndDuel(); }
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}
  BattlePawn* rival() const { return mDuelRival.Get(); }

 private:
  void EndDuel();

  Ref<BattlePawn> mDuelRival;
  HeldEffect mBattleEffect;
};

class AbilityAggroUp : public BattleAbility {
 public:
  AbilityAggroUp() : mValue(AddParam("value")) {}
  void OnInit() override;

 private:
  Formula& mValue;
};

class AbilityAggroDown : public BattleAbility {
 public:
  AbilityAggroDown() : mValue(AddParam("value")) {}
  void OnInit() override;

 private:
  Formula& mValue;
};

// Debuffs on an auto hit's target and buffs on an auto heal's target, by chance.
class AbilityBuffOrDebuffOnHitBase : public BattleAbility {
 public:
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  void OnPostApplyHeal(DataStructure::BattleEffect& effect) override;

 protected:
  AbilityBuffOrDebuffOnHitBase();
  virtual void Debuff(BattlePawn& target, float value) = 0;
  virtual void Buff(BattlePawn& target, float value) = 0;

 private:
  Formula& mRates;
  Formula& mDebuff;
  Formula& mBuff;
};

class AbilityBuffOrDebuffOnHit : public AbilityBuffOrDebuffOnHitBase {
 protected:
  void Debuff(BattlePawn& target, float value) override;
  void Buff(BattlePawn& target, float value) override;
};

class AbilityBuffOrDebuffHealReceiveOnHit : public AbilityBuffOrDebuffOnHitBase {
 protected:
  void Debuff(BattlePawn& target, float value) override;
  void Buff(BattlePawn& target, float value) override;
};

class AbilityChanceOfInflictBurnAfterAttack : public BattleAbility {
 public:
  AbilityChanceOfInflictBurnAfterAttack() : mOdds(AddParam("odds")) {}
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mOdds;
};

class AbilityChanceOfDoubleAttack : public BattleAbility {
 public:
  AbilityChanceOfDoubleAttack();
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  void OnPostApplyHeal(DataStructure::BattleEffect& effect) override;

 private:
  void DelayedAttack(BattlePawn* target, bool contact);
  void DelayedHeal(BattlePawn* target, float amount);

  Formula& mDelay;
  Formula& mOdds;
};
