#pragma once
// Passives that buff the unit's whole team (its living side, the unit included):
// - AbilityFlamingInspire: every ("gap" + 1)-th auto-attack calculation gives every
//   member timed critical rate (more for the bonus faction) and critical damage, both
//   growing with the unit's limit-break level; a new trigger renews rather than adds;
// - AbilityFactionAtkBooster (Chaos, Balance, Iron for factions 1, 2, 3): once a second,
//   every hero teammate of the faction not yet buffed gets a lasting attack bonus,
//   "extra_atk" when the player's team holds "faction_thresh" heroes of it, else
//   "base_atk"; taken back from the living teammates when the unit dies;
// - AbilityInspire: every "interval_times"-th effective auto hit gives every member timed
//   life steal, faction 2 also attack;
// - AbilityBlessingOfWind: the same count gives timed auto-attack speed and evasion,
//   faction 3 a second evasion bonus.

#include <cstdint>
#include <map>

#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattleAbility.h"
#include "platform/Ref.h"

class AbilityFlamingInspire : public BattleAbility {
 public:
  AbilityFlamingInspire();
  bool specialStackRule() const override { return true; }
  void OnInit() override { Reset(); }
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  int32_t attackCounter() const { return mAttackCounter; }

 private:
  void Reset();
  void Trigger();

  Formula& mGap;
  Formula& mBaseDuration;
  Formula& mBaseCriticDmg;
  Formula& mDurationBonus;
  Formula& mDmgBonus;
  Formula& mCriticRateBonus;
  Formula& mFactionCriticRateBonus;
  Formula& mBonusFaction;
  int32_t mAttackCounter = 0;
};

class AbilityFactionAtkBooster : public BattleAbility {
 public:
  static constexpr float tickInterval = 1.0f;

  struct Instance {
    Ref<BattlePawn> mPawn;
    HeldEffect mAttackBuff;
  };

  bool specialStackRule() const override { return true; }
  void OnInit() override;
  void Tick(float timeslice) override;
  void OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& damage) override;
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;
  virtual bool FactionMatch(int32_t /*faction*/) const { return false; }
  bool shouldApplyExtraBonus() const { return mShouldApplyExtraBonus; }
  bool Holds(const BattlePawn& pawn) const { return mInstances.count(&pawn) != 0; }

 protected:
  AbilityFactionAtkBooster();

 private:
  void Pass();

  Formula& mBaseBonus;
  Formula& mExtraBonus;
  Formula& mFactionThresh;
  float mTimer = 0.0f;
  // Keyed by the teammate; an entry whose unit is gone is dropped at the next pass.
  std::map<const BattlePawn*, Instance> mInstances;
  bool mShouldApplyExtraBonus = false;
};

class AbilityFactionAtkBoosterChaos : public AbilityFactionAtkBooster {
 public:
  bool FactionMatch(int32_t faction) const override { return faction == 1; }
};

class AbilityFactionAtkBoosterBalance : public AbilityFactionAtkBooster {
 public:
  bool FactionMatch(int32_t faction) const override { return faction == 2; }
};

class AbilityFactionAtkBoosterIron : public AbilityFactionAtkBooster {
 public:
  bool FactionMatch(int32_t faction) const override { return faction == 3; }
};

// Counts the effective hits of the unit's auto attacks and buffs the team every
// "interval_times"; the parameters are read once per life.
class AbilityEffectiveAutoHitAura : public BattleAbility {
 public:
  void OnInit() override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  int32_t times() const { return mTimes; }

 protected:
  AbilityEffectiveAutoHitAura() : mIntervalTimes(AddParam("interval_times")) {}
  virtual void Snapshot() = 0;
  virtual void Buff(BattlePawn& member, int32_t faction) = 0;

 private:
  Formula& mIntervalTimes;
  float mApplyIntervalTimes = 0.0f;
  int32_t mTimes = 0;
};

class AbilityInspire : public AbilityEffectiveAutoHitAura {
 public:
  AbilityInspire()
      : mHealByAtkRatio(AddParam("heal_by_atk_ratio")),
        mDuration(AddParam("duration")),
        mExtraAtkUpRatio(AddParam("ex_atk_up_ratio")) {}

 protected:
  void Snapshot() override;
  void Buff(BattlePawn& member, int32_t faction) override;

 private:
  Formula& mHealByAtkRatio;
  Formula& mDuration;
  Formula& mExtraAtkUpRatio;
  float mApplyHealByAtkRatio = 0.0f;
  float mApplyDuration = 0.0f;
  float mApplyExtraAtkUpRatio = 0.0f;
};

class AbilityBlessingOfWind : public AbilityEffectiveAutoHitAura {
 public:
  AbilityBlessingOfWind()
      : mAutoSpeedUp(AddParam("auto_speed_up")),
        mEvasionUp(AddParam("evasion_up")),
        mDuration(AddParam("duration")),
        mExtraEvasionUp(AddParam("ex_evasion_up")) {}

 protected:
  void Snapshot() override;
  void Buff(BattlePawn& member, int32_t faction) override;

 private:
  Formula& mAutoSpeedUp;
  Formula& mEvasionUp;
  Formula& mDuration;
  Formula& mExtraEvasionUp;
  float mApplyAutoSpeedUp = 0.0f;
  float mApplyEvasionUp = 0.0f;
  float mApplyDuration = 0.0f;
  float mApplyExtraEvasionUp = 0.0f;
};
