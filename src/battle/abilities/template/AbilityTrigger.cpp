/*
 * Decides when a template ability fires. Each class listens to the hooks or ticks its condition
 * needs, filters the event, and calls TryTrigger with a pointer to the event or with empty data.
 * TryTrigger is the common gate: it checks cooldown, firing limit and chance, records the firing,
 * and calls the owning template's TriggerBy. The gate's state is the number of firings and the
 * time of the last one, while timers and event counts belong to the single classes. Setup must
 * succeed and the owner must be set before hooks arrive, and classes with timers or counters start
 * them in OnInit.
 */
#include "battle/abilities/template/AbilityTrigger.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/TemplateArgs.h"
#include "battle/abilities/template/AbilityTemplate.h"
#include "battle/abilities/template/BattlePawnFilter.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

using DataStructure::BattleDamage;
using DataStructure::BattleDamageCalc;
using DataStructure::BattleDamageTakingCalc;
using DataStructure::BattleEffect;
using DataStructure::BattleEffectApplier;
using Condition = AbilityTrigger::Condition;

namespace {

// Cooldowns are measured on this clock, which reads 0 while there is no battle mode.
float CurrentBattleTime() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode ? mode->elapsedTime() : 0.0f;
}

bool Insignificant(const BattleDamage& damage) { return HasFlag(damage.mType, DamageType::Insignificant); }

// Auto abilities other than the two auto attack types count here. A null ability gives false, so
// callers may pass the effect's ability unchecked.
bool IsAutoHealAbility(const BattleAbility* ability) {
  return ability && ability->isAuto() && ability->type() != BattleAbilityType::AutoAttack &&
         ability->type() != BattleAbilityType::AutoAttackRanged;
}

// Matches a single flag exactly; a combination of flags would print as None. Used for log text,
// not for decisions.
const char* FlagName(DamageFlag flag) {
  switch (flag) {
    case DamageFlag::Dodged:
      return "Dodged";
    case DamageFlag::Critical:
      return "Critical";
    case DamageFlag::Blocked:
      return "Blocked";
    default:
      return "None";
  }
}

std::string Bool(bool value) { return value ? "True" : "False"; }

// ---- time and state

class TriggerPostBattleBegin : public AbilityTrigger {
 public:
  TriggerPostBattleBegin() : AbilityTrigger(Condition::PostBattleBegin) {}
  void InterpretArgs() override { mDelay = GetArg(0); }
  void OnInit() override {
    // A repeated OnInit drops the earlier subscription first, so the event is not handled twice.
    if (mBattleBeginHandler) Events::Unsubscribe(EventEnum::SkirmishEnter, mBattleBeginHandler);
    // The record is created once and kept, since the event bus does not keep it alive.
    if (!mListener) mListener = std::make_shared<Listener>();
    mBattleBeginHandler = Events::Subscribe(EventEnum::SkirmishEnter, mListener, &Listener::OnSkirmishEnter);
  }
  void OnAbilityRelease() override {
    // The handler doubles as the mark of being subscribed. Clearing it below makes a second
    // release do nothing.
    if (mBattleBeginHandler) Events::Unsubscribe(EventEnum::SkirmishEnter, mBattleBeginHandler);
    mBattleBeginHandler.reset();
  }
  void Tick(float timeslice) override {
    // Time before the battle begin event does not count towards the delay.
    if (!mListener || !mListener->mBattleBegin || mTriggered) return;
    mDelayTimer += timeslice;
    // One second is added to the table's delay: a delay of 2 is reached 3 seconds after the event.
    if (mDelayTimer >= mDelay + 1.0f) {
      (void)TryTrigger({});
      // Set whatever TryTrigger answered, so a failed chance roll is not tried again on the next
      // Tick.
      mTriggered = true;
    }
  }
  std::string PrintSelf() const override {
    return AbilityTrigger::PrintSelf() + TextFormat::Format(" delay={0}", mDelay);
  }
  // Covers an ability destroyed without OnRelease. A virtual call in a destructor runs this
  // class's own version, which is the one wanted.
  ~TriggerPostBattleBegin() override { OnAbilityRelease(); }

 private:
  // The bus holds plain owners weakly: the flag lives in a shared record.
  struct Listener {
    void OnSkirmishEnter() { mBattleBegin = true; }
    bool mBattleBegin = false;
  };
  bool mTriggered = false;
  float mDelay = 0;
  float mDelayTimer = 0;
  std::shared_ptr<Listener> mListener;
  Events::HandlerPtr mBattleBeginHandler;
};

class TriggerEveryNSeconds : public AbilityTrigger {
 public:
  TriggerEveryNSeconds() : AbilityTrigger(Condition::EveryNSeconds) {}
  void InterpretArgs() override {
    mInterval = GetArg(0);
    // A flag stored as a float; the 0.5 limit tolerates small deviations from 0 and 1.
    mTriggerImmediately = GetArg(1) > 0.5f;
  }
  // A full timer makes the first Tick in combat an attempt; otherwise a whole interval passes
  // first.
  void OnInit() override { mTimer = mTriggerImmediately ? mInterval : 0.0f; }
  void Tick(float timeslice) override {
    // The timer stands still outside combat and keeps what it has gathered.
    if (!BattleStatics::inCombat()) return;
    mTimer += timeslice;
    if (mTimer >= mInterval) {
      (void)TryTrigger({});
      // The surplus is dropped. With an interval of 1 and steps of 0.3 the attempt comes at 1.2,
      // and the next count starts at 0, not at 0.2. A refusal by the gate restarts the timer as
      // well.
      mTimer = 0.0f;
    }
  }
  std::string PrintSelf() const override {
    return AbilityTrigger::PrintSelf() + TextFormat::Format(" interval={0}", mInterval);
  }

 private:
  float mInterval = 0;
  float mTimer = 0;
  bool mTriggerImmediately = false;
};

class TriggerPostUnderDanger : public AbilityTrigger {
 public:
  TriggerPostUnderDanger() : AbilityTrigger(Condition::PostUnderDanger) {}
  void InterpretArgs() override { mHpThreshold = GetArg(0); }
  void OnInit() override { mUnderDanger = false; }
  void Tick(float) override {
    const BattlePawn* pawn = ownerPawn();
    // Once the flag is set, later ticks do nothing. Being healed above the threshold does not arm
    // the trigger again; OnInit does.
    if (mUnderDanger || !pawn) return;
    const float max = pawn->attributes().mMaxHitpoints;
    // The threshold itself counts: with 0.3, a pawn at 300 of 1000 is in danger. A pawn without a
    // positive maximum is skipped, which also avoids dividing by zero.
    if (max > 0.0f && pawn->hitpoints() / max <= mHpThreshold) {
      // Set before the attempt and independent of its result, so the crossing gets one attempt.
      mUnderDanger = true;
      (void)TryTrigger({});
    }
  }
  std::string PrintSelf() const override {
    return AbilityTrigger::PrintSelf() + TextFormat::Format(" threshold={0}", mHpThreshold);
  }

 private:
  float mHpThreshold = 0;
  bool mUnderDanger = false;
};

class TriggerPostUltraChargeAccumulated : public AbilityTrigger {
 public:
  TriggerPostUltraChargeAccumulated() : AbilityTrigger(Condition::PostUltraChargeAccumulated) {}
  void InterpretArgs() override { mTargetCharge = GetArg(0); }
  void Tick(float) override {
    const BattlePawn* pawn = ownerPawn();
    if (!pawn) return;
    const float charge = pawn->ultraCharge();
    // The tolerance grows with the charge: a change counts once it exceeds a millionth of the
    // larger of the two values. With both at 0 the difference is not above 0, so nothing is
    // recorded.
    const float scale = std::max(std::fabs(charge), std::fabs(mLastCharge));
    if (std::fabs(charge - mLastCharge) > scale * 0.000001f) {
      // Rises are added up and drops are ignored. A charge going 0, 40, 0, 30 gives a gain of 70,
      // so spending the charge does not undo progress.
      if (charge > mLastCharge) mGainCharge += charge - mLastCharge;
      mLastCharge = charge;
    }
    if (mGainCharge >= mTargetCharge) {
      (void)TryTrigger({});
      // The surplus is not carried over: a gain of 70 against a target of 60 starts again at 0.
      mGainCharge = 0.0f;
    }
  }
  std::string PrintSelf() const override {
    return AbilityTrigger::PrintSelf() + TextFormat::Format(" charge={0}", mTargetCharge);
  }

 private:
  float mTargetCharge = 0;
  float mGainCharge = 0;
  // Starts at 0, so charge the pawn already holds at the first Tick counts as gained.
  float mLastCharge = 0;
};

// ---- counted events

// Every Nth qualifying event is an attempt; the count restarts whatever the gate said.
class NthTrigger : public AbilityTrigger {
 public:
  using AbilityTrigger::AbilityTrigger;
  void InterpretArgs() override { mTriggerCount = TemplateArgs::RoundToInt(GetArg(0)); }
  // Only the event count restarts here; the gate's own number of firings is kept elsewhere.
  void OnInit() override { mCount = 0; }
  std::string PrintSelf() const override {
    // The class tag is shared by several conditions, and the label differs for heals alone.
    return AbilityTrigger::PrintSelf() +
           TextFormat::Format(mCondition == Condition::PostNthAutoHeal ? " Trigger Count={0}" : " times={0}",
                              mTriggerCount);
  }

 protected:
  // A template because damage, damage calculation and effect are separate alternatives of the
  // trigger data; the pointer's type selects the right one.
  template <class T>
  void Count(T* data) {
    // With a count of 3, the first two events return here and the third goes on. A count of 1 or
    // less makes each qualifying event an attempt.
    if (++mCount < mTriggerCount) return;
    (void)TryTrigger(data);
    mCount = 0;
  }
  int32_t mTriggerCount = 0;
  int32_t mCount = 0;
};

class TriggerPreNthAutoAtk : public NthTrigger {
 public:
  TriggerPreNthAutoAtk() : NthTrigger(Condition::PreNthAutoAtk) {}
  // Runs before the damage is dealt and passes on the live record. The hook reports damage from
  // abilities other than this template, and damage without an ability is not counted.
  void OnPreDealDamageOtherAbility(BattleDamage& damage) override {
    if (damage.mAbility && damage.mAbility->isAuto()) Count(&damage);
  }
};

class TriggerPostNthAutoAtk : public NthTrigger {
 public:
  TriggerPostNthAutoAtk() : NthTrigger(Condition::PostNthAutoAtk) {}
  // The same count as the trigger before the hit, taken after the damage was dealt.
  void OnPostDealDamageOtherAbility(BattleDamage& damage) override {
    if (damage.mAbility && damage.mAbility->isAuto()) Count(&damage);
  }
};

class TriggerPostNthAutoHeal : public NthTrigger {
 public:
  TriggerPostNthAutoHeal() : NthTrigger(Condition::PostNthAutoHeal) {}
  // Heals from auto abilities count, apart from the two auto attack types. The effect itself
  // becomes the trigger data, so a selector for the heal's target can work with it.
  void OnPostApplyHeal(BattleEffect& effect) override {
    if (IsAutoHealAbility(effect.mAbility)) Count(&effect);
  }
};

class TriggerPreNthDealDamageCalcAutoAtk : public NthTrigger {
 public:
  TriggerPreNthDealDamageCalcAutoAtk() : NthTrigger(Condition::PreNthDealDamageCalcAutoAtk) {}
  // Fires while the calculation is still being worked out. Calculation modifiers act inside this
  // hook, so with a count of 3 they change the third auto calculation itself.
  void OnPreDealDamageCalcOtherAbility(BattleDamageCalc& calc) override {
    if (calc.mAbility && calc.mAbility->isAuto()) Count(&calc);
  }
};

// ---- dealt and taken damage

class TriggerPostSpecialDamage : public AbilityTrigger {
 public:
  // Serves six conditions: critical, blocked or dodged, each either for damage the owner deals or
  // for damage it takes.
  TriggerPostSpecialDamage(Condition condition, DamageFlag flag, bool dealedBySelf)
      : AbilityTrigger(condition), mFlag(flag), mDealedBySelf(dealedBySelf) {}
  // Dealt damage arrives through two hooks, one for this template's own and one for other
  // abilities. Both are needed to cover all that the owner deals.
  void OnPostDealDamage(BattleDamage& damage) override {
    if (mDealedBySelf) Check(damage);
  }
  void OnPostDealDamageOtherAbility(BattleDamage& damage) override {
    if (mDealedBySelf) Check(damage);
  }
  void OnPostTakeDamage(BattleDamage& damage) override {
    // The opposite test to the two hooks above, so one instance reacts to one side only.
    if (!mDealedBySelf) Check(damage);
  }
  std::string PrintSelf() const override {
    return AbilityTrigger::PrintSelf() + TextFormat::Format(" DmgFlag={0}", FlagName(mFlag)) +
           TextFormat::Format(" dealedBySelf={0}", Bool(mDealedBySelf));
  }

 private:
  void Check(BattleDamage& damage) {
    // Damage marked Insignificant is left out even if it carries the flag.
    if (HasFlag(damage.mDamageFlag, mFlag) && !Insignificant(damage)) (void)TryTrigger(&damage);
  }
  DamageFlag mFlag;
  bool mDealedBySelf;
};

class TriggerPostAllyAttack : public AbilityTrigger {
 public:
  TriggerPostAllyAttack() : AbilityTrigger(Condition::PostAllyAtk) {}
  void InterpretArgs() override {
    mInterval = GetArg(0);
    mMaxTriggerCount = TemplateArgs::RoundToInt(GetArg(1));
  }
  void OnInit() override {
    mTimer = 0.0f;
    mTriggerCount = 0;
  }
  void OnPawnDealDamage(BattleDamage& damage) override {
    // TryTrigger stands last because it rolls the chance and records a firing; the cheaper tests
    // must have passed by then. Successful firings use up the allowance, refused ones do not.
    if (mTriggerCount < mMaxTriggerCount && !Insignificant(damage) && TryTrigger(&damage)) ++mTriggerCount;
  }
  void Tick(float timeslice) override {
    // The window opens with the first success, since the timer rests while the count is 0. With an
    // interval of 5 and a maximum of 2, two firings are followed by a pause that ends 5 combat
    // seconds after the first.
    if (!BattleStatics::inCombat() || mTriggerCount <= 0) return;
    mTimer += timeslice;
    if (mTimer >= mInterval) {
      mTimer = 0.0f;
      mTriggerCount = 0;
    }
  }
  std::string PrintSelf() const override {
    // Prints the running timer and count, not the table's limits; the limits appear among the
    // arguments printed by the base.
    return AbilityTrigger::PrintSelf() + TextFormat::Format(" timer={0} triggerCount={1}", mTimer, mTriggerCount);
  }

 private:
  float mInterval = 0;
  int32_t mMaxTriggerCount = 0;
  float mTimer = 0;
  int32_t mTriggerCount = 0;
};

class TriggerPostCriticalHeal : public AbilityTrigger {
 public:
  TriggerPostCriticalHeal() : AbilityTrigger(Condition::PostCriticalHeal) {}
  void OnPostApplyHeal(BattleEffect& effect) override {
    // Both must hold: the heal was critical, and it came from an auto ability that is not an auto
    // attack.
    if (effect.mCritical && IsAutoHealAbility(effect.mAbility)) (void)TryTrigger(&effect);
  }
};

class TriggerPostHitByUltra : public AbilityTrigger {
 public:
  TriggerPostHitByUltra() : AbilityTrigger(Condition::PostHitByUltra) {}
  void OnPostTakeDamage(BattleDamage& damage) override {
    // Looks just at the ability behind the hit; neither the Insignificant mark nor the effect of
    // the damage is tested.
    if (damage.mAbility && damage.mAbility->isUltra()) (void)TryTrigger(&damage);
  }
};

class TriggerPostHitByAnyoneBySelf : public AbilityTrigger {
 public:
  TriggerPostHitByAnyoneBySelf() : AbilityTrigger(Condition::PostHitByAnyoneButSelf) {}
  void OnPostTakeDamage(BattleDamage& damage) override {
    // Excludes damage the owner did to itself. Damage with no instigator differs from the owner
    // and therefore passes.
    if (BattleHelper::IsEffectiveDamage(damage) && !Insignificant(damage) && damage.mInstigator != ownerPawn()) {
      (void)TryTrigger(&damage);
    }
  }
};

class TriggerPostAtkByEnemy : public AbilityTrigger {
 public:
  TriggerPostAtkByEnemy() : AbilityTrigger(Condition::PostAtkByEnemy) {}
  void OnPostTakeDamage(BattleDamage& damage) override {
    const BattlePawn* owner = ownerPawn();
    // Stricter about the source than the trigger above: an instigator is required and must be on
    // another team, so damage without one does not count.
    if (!Insignificant(damage) && owner && damage.mInstigator && damage.mInstigator->team() != owner->team()) {
      (void)TryTrigger(&damage);
    }
  }
};

// ---- deaths

class TriggerPostEnemyDie : public AbilityTrigger {
 public:
  // One class for two conditions: with the flag set, the owner itself must be the killer,
  // otherwise any enemy death will do.
  TriggerPostEnemyDie(Condition condition, bool onlyWhenKilledBySelf)
      : AbilityTrigger(condition), mOnlyWhenKilledBySelf(onlyWhenKilledBySelf) {}
  void OnPawnDeath(BattlePawn& deceased, BattleDamage& damage) override {
    const BattlePawn* owner = ownerPawn();
    // Without an owner there is no team to compare with, so nothing fires.
    if (!owner || deceased.team() == owner->team()) return;
    // Compares the pawns themselves, so a kill by an ally does not count.
    if (mOnlyWhenKilledBySelf && damage.mInstigator != owner) return;
    (void)TryTrigger(&damage);
  }
  std::string PrintSelf() const override {
    return AbilityTrigger::PrintSelf() + TextFormat::Format(" killedBySelf={0}", Bool(mOnlyWhenKilledBySelf));
  }

 private:
  bool mOnlyWhenKilledBySelf;
};

class TriggerPostSelfDie : public AbilityTrigger {
 public:
  TriggerPostSelfDie() : AbilityTrigger(Condition::PostKilled) {}
  // The damage behind the death goes along as data, which lets a selector reach the killer through
  // its instigator.
  void OnSelfDeath(BattleDamage& damage) override { (void)TryTrigger(&damage); }
};

class TriggerPostAllyDie : public AbilityTrigger {
 public:
  TriggerPostAllyDie() : AbilityTrigger(Condition::PostAllyDeath) {}
  void OnPawnDeath(BattlePawn& deceased, BattleDamage& damage) override {
    const BattlePawn* owner = ownerPawn();
    // The owner shares its own team, so it has to be excluded by identity or its own death would
    // count as an ally's.
    if (owner && &deceased != owner && deceased.team() == owner->team()) (void)TryTrigger(&damage);
  }
};

// ---- ultras

class TriggerPreCastUltra : public AbilityTrigger {
 public:
  TriggerPreCastUltra() : AbilityTrigger(Condition::PreCastUltra) {}
  // No event data goes along, so selectors that read damage or a heal pick nobody; those that use
  // the owner's lists still work.
  void OnUltraTrigger(BattleAbility&) override { (void)TryTrigger({}); }
};

class TriggerPostCastUltra : public AbilityTrigger {
 public:
  TriggerPostCastUltra() : AbilityTrigger(Condition::PostCastUltra) {}
  // The counterpart at the end of the cast, again with empty data.
  void OnUltraTriggerComplete(BattleAbility&) override { (void)TryTrigger({}); }
};

class TriggerPostUltraDealDmg : public AbilityTrigger {
 public:
  TriggerPostUltraDealDmg() : AbilityTrigger(Condition::PostUltraDealDmg) {}
  void OnPostDealDamageOtherAbility(BattleDamage& damage) override {
    // The ultra is a different ability from this template, hence the hook for other abilities.
    // Damage that is not effective does not count.
    if (damage.mAbility && damage.mAbility->isUltra() && BattleHelper::IsEffectiveDamage(damage)) {
      (void)TryTrigger(&damage);
    }
  }
};

class TriggerPostUltraApplyHeal : public AbilityTrigger {
 public:
  TriggerPostUltraApplyHeal() : AbilityTrigger(Condition::PostUltraApplyHeal) {}
  void OnPostApplyHeal(BattleEffect& effect) override {
    // Asks whether the healing ability comes from the ultra gear, which is a different question
    // from the isUltra test used for damage.
    if (effect.mAbility && effect.mAbility->IsFromUltraGear()) (void)TryTrigger(&effect);
  }
};

// ---- damage-taking calculations

class TriggerPreTakeDamageCalc : public AbilityTrigger {
 public:
  // The default condition lets this class serve as the unfiltered trigger as well as the base of
  // the filtered ones.
  explicit TriggerPreTakeDamageCalc(Condition condition = Condition::PreTakeDamageCalcAll)
      : AbilityTrigger(condition) {}
  void OnPreTakeDamageCalc(BattleDamageTakingCalc& calc) override {
    // The filter comes before the gate, so a calculation that does not match costs no chance roll,
    // cooldown or firing.
    if (Filter(calc)) (void)TryTrigger(&calc);
  }
  // Derived classes narrow this; they should stay free of side effects, as it runs for each
  // incoming calculation.
  virtual bool Filter(const BattleDamageTakingCalc& /*calc*/) const { return true; }
};

class TriggerPreTakeDamageCalcAutoAtk : public TriggerPreTakeDamageCalc {
 public:
  TriggerPreTakeDamageCalcAutoAtk() : TriggerPreTakeDamageCalc(Condition::PreTakeDamageCalcAutoAtk) {}
  bool Filter(const BattleDamageTakingCalc& calc) const override { return calc.mAbility && calc.mAbility->isAuto(); }
};

class TriggerPreTakeDamageCalcUltra : public TriggerPreTakeDamageCalc {
 public:
  TriggerPreTakeDamageCalcUltra() : TriggerPreTakeDamageCalc(Condition::PreTakeDamageCalcUltra) {}
  bool Filter(const BattleDamageTakingCalc& calc) const override { return calc.mAbility && calc.mAbility->isUltra(); }
};

class TriggerPreTakeDamageCalcPhysical : public TriggerPreTakeDamageCalc {
 public:
  TriggerPreTakeDamageCalcPhysical() : TriggerPreTakeDamageCalc(Condition::PreTakeDamageCalcPhysical) {}
  // The exact opposite of the magic filter, so a calculation matches one of the two and never
  // both.
  bool Filter(const BattleDamageTakingCalc& calc) const override { return !calc.mMagicDamage; }
};

class TriggerPreTakeDamageCalcMagic : public TriggerPreTakeDamageCalc {
 public:
  TriggerPreTakeDamageCalcMagic() : TriggerPreTakeDamageCalc(Condition::PreTakeDamageCalcMagic) {}
  bool Filter(const BattleDamageTakingCalc& calc) const override { return calc.mMagicDamage; }
};

// The instigator's distance from the owner against the range: within it, or beyond.
class TriggerPreTakeDamageCalcByRange : public TriggerPreTakeDamageCalc {
 public:
  TriggerPreTakeDamageCalcByRange(Condition condition, bool close)
      : TriggerPreTakeDamageCalc(condition), mClose(close) {}
  void InterpretArgs() override { mRange = GetArg(0); }
  bool Filter(const BattleDamageTakingCalc& calc) const override {
    const BattlePawn* owner = ownerPawn();
    // Checked before the choice of direction: without a living instigator the far variant fails as
    // well, instead of treating a missing pawn as far away.
    if (!owner || !calc.mInstigator || !calc.mInstigator->alive()) return false;
    const float distance = glm::distance(calc.mInstigator->position(), owner->position());
    // The edge belongs to the near side: with a range of 3, a distance of exactly 3 is close and
    // 3.1 is far.
    return mClose ? distance <= mRange : distance > mRange;
  }
  std::string PrintSelf() const override {
    return AbilityTrigger::PrintSelf() + TextFormat::Format(" range={0}", mRange);
  }

 private:
  bool mClose;
  float mRange = 0;
};

class TriggerSurviveDeadlyDamage : public AbilityTrigger {
 public:
  TriggerSurviveDeadlyDamage() : AbilityTrigger(Condition::PreTakeDeadlyDamageWhenHpIsAbove) {}
  void InterpretArgs() override { mThreshold = GetArg(0); }
  void OnPreTakeDamage(BattleDamage& damage) override {
    const BattlePawn* owner = ownerPawn();
    if (!owner) return;
    const float max = owner->attributes().mMaxHitpoints;
    const float proportion = max > 0.0f ? owner->hitpoints() / max : 0.0f;
    // The threshold itself is enough: with 0.5, a pawn at 500 of 1000 qualifies and one at 499
    // does not. The damage must also be deadly for the owner as it stands.
    if (proportion < mThreshold || !owner->WillDieFrom(damage)) return;
    // The record is changed through the reference, ahead of the hit, so the caller goes on with
    // the added flag and the types it already had are kept.
    damage.mType |= DamageType::CannotKill;
    (void)TryTrigger(&damage);
  }

 private:
  float mThreshold = 0;
};

// ---- dealt damage calculations

class TriggerPreDealDamageCalcUltra : public AbilityTrigger {
 public:
  TriggerPreDealDamageCalcUltra() : AbilityTrigger(Condition::PreDealDamageCalcUltra) {}
  void OnPreDealDamageCalcOtherAbility(BattleDamageCalc& calc) override {
    // The calculation is passed on while it is open, so an applier that changes calculations can
    // alter the ultra's damage.
    if (calc.mAbility && calc.mAbility->isUltra()) (void)TryTrigger(&calc);
  }
};

class TriggerPreDealDamageCalcAgainstCertainTarget : public AbilityTrigger {
 public:
  TriggerPreDealDamageCalcAgainstCertainTarget(Condition condition, bool ultraOnly)
      : AbilityTrigger(condition), mUltraOnly(ultraOnly) {}
  void InterpretArgs() override {
    // The first of the trigger's own values is the filter's type and the rest belong to the
    // filter: 2, 0.5 asks for type 2 with the single value 0.5.
    const auto type = static_cast<BattlePawnFilter::Type>(TemplateArgs::RoundToInt(GetArg(0)));
    // The size test matters because subspan(1) on an empty span is undefined.
    const std::span<const float> values =
        mArgs.size() > 1 ? std::span<const float>(mArgs).subspan(1) : std::span<const float>();
    mFilter = BattlePawnFilter::Create(type, values);
  }
  void OnPreDealDamageCalc(BattleDamageCalc& calc) override { Check(calc); }
  void OnPreDealDamageCalcOtherAbility(BattleDamageCalc& calc) override {
    // With mUltraOnly a calculation without an ability is refused along with those of ordinary
    // abilities.
    if (mUltraOnly && !(calc.mAbility && calc.mAbility->isUltra())) return;
    Check(calc);
  }
  std::string PrintSelf() const override {
    return AbilityTrigger::PrintSelf() +
           (mFilter ? TextFormat::Format(" filter={0}", mFilter->PrintSelf()) : std::string(" filter is null"));
  }

 private:
  void Check(BattleDamageCalc& calc) {
    // Without a filter the trigger stays silent and does not match everyone; PrintSelf shows that
    // state in the log.
    if (mFilter && calc.mTarget && mFilter->Filter(*calc.mTarget)) (void)TryTrigger(&calc);
  }
  std::unique_ptr<BattlePawnFilter> mFilter;
  bool mUltraOnly;
};

// ---- effects aimed at the owner

class TriggerPreApplyNegativeEffect : public AbilityTrigger {
 public:
  TriggerPreApplyNegativeEffect(Condition condition, bool acceptEffect)
      : AbilityTrigger(condition), mAcceptEffect(acceptEffect) {}
  void InterpretArgs() override { mEffectGroup = TemplateArgs::RoundToInt(GetArg(0)); }
  bool OnPreApplyBattleEffect(BattleEffectApplier& applier) override {
    // Effects outside the group land as usual and do not touch the gate.
    if (!BattleHelper::Effect::InNegativeEffectGroup(applier.mType, mEffectGroup)) return true;
    // The result says whether the effect may land. It is stopped only if the trigger fires and
    // mAcceptEffect is false. A blocking trigger with a possibility of 0.25 thus stops about one
    // matching effect in four, and during its cooldown it stops none.
    return !TryTrigger(&applier) || mAcceptEffect;
  }
  std::string PrintSelf() const override {
    return AbilityTrigger::PrintSelf() +
           TextFormat::Format(" acceptEffect={0},group={1}", Bool(mAcceptEffect), mEffectGroup);
  }

 private:
  bool mAcceptEffect = true;
  int32_t mEffectGroup = 0;
};

class TriggerPreApplyPositiveEffect : public AbilityTrigger {
 public:
  TriggerPreApplyPositiveEffect() : AbilityTrigger(Condition::PreApplyPositiveEffect) {}
  bool OnPreApplyBattleEffect(BattleEffectApplier& applier) override {
    if (BattleHelper::Effect::IsPositive(applier.mType)) (void)TryTrigger(&applier);
    // Reacts to the effect but does not hold it back, whatever the gate decided.
    return true;
  }
};

// Overrides no hook, so it makes no attempt; it gives the code None a class that can be created.
class TriggerNone : public AbilityTrigger {
 public:
  TriggerNone() : AbilityTrigger(Condition::None) {}
};

}  // namespace

// Classes that serve several conditions receive the code as well as their flags, so the printed
// text names the right condition.
std::unique_ptr<AbilityTrigger> AbilityTrigger::Create(Condition condition) {
  switch (condition) {
    case Condition::None:
      return std::make_unique<TriggerNone>();
    case Condition::PostBattleBegin:
      return std::make_unique<TriggerPostBattleBegin>();
    case Condition::EveryNSeconds:
      return std::make_unique<TriggerEveryNSeconds>();
    case Condition::PreNthAutoAtk:
      return std::make_unique<TriggerPreNthAutoAtk>();
    case Condition::PostNthAutoAtk:
      return std::make_unique<TriggerPostNthAutoAtk>();
    case Condition::PostUnderDanger:
      return std::make_unique<TriggerPostUnderDanger>();
    case Condition::PostNthAutoHeal:
      return std::make_unique<TriggerPostNthAutoHeal>();
    // The last argument tells the sides apart: true for damage the owner deals, false for the
    // matching conditions on damage it takes.
    case Condition::PostCriticalHit:
      return std::make_unique<TriggerPostSpecialDamage>(condition, DamageFlag::Critical, true);
    case Condition::PostBlockedHit:
      return std::make_unique<TriggerPostSpecialDamage>(condition, DamageFlag::Blocked, true);
    case Condition::PostEvadedHit:
      return std::make_unique<TriggerPostSpecialDamage>(condition, DamageFlag::Dodged, true);
    case Condition::PostAllyAtk:
      return std::make_unique<TriggerPostAllyAttack>();
    case Condition::PostCriticalHeal:
      return std::make_unique<TriggerPostCriticalHeal>();
    case Condition::PostHitCritical:
      return std::make_unique<TriggerPostSpecialDamage>(condition, DamageFlag::Critical, false);
    case Condition::PostHitBlocked:
      return std::make_unique<TriggerPostSpecialDamage>(condition, DamageFlag::Blocked, false);
    case Condition::PostHitEvaded:
      return std::make_unique<TriggerPostSpecialDamage>(condition, DamageFlag::Dodged, false);
    case Condition::PostHitByUltra:
      return std::make_unique<TriggerPostHitByUltra>();
    case Condition::PostHitByAnyoneButSelf:
      return std::make_unique<TriggerPostHitByAnyoneBySelf>();
    case Condition::PostAtkByEnemy:
      return std::make_unique<TriggerPostAtkByEnemy>();
    case Condition::PostKillEnemy:
      return std::make_unique<TriggerPostEnemyDie>(condition, true);
    case Condition::PostKilled:
      return std::make_unique<TriggerPostSelfDie>();
    case Condition::PostEnemyDeath:
      return std::make_unique<TriggerPostEnemyDie>(condition, false);
    case Condition::PostAllyDeath:
      return std::make_unique<TriggerPostAllyDie>();
    case Condition::PostUltraChargeAccumulated:
      return std::make_unique<TriggerPostUltraChargeAccumulated>();
    case Condition::PreCastUltra:
      return std::make_unique<TriggerPreCastUltra>();
    case Condition::PostCastUltra:
      return std::make_unique<TriggerPostCastUltra>();
    case Condition::PostUltraDealDmg:
      return std::make_unique<TriggerPostUltraDealDmg>();
    case Condition::PostUltraApplyHeal:
      return std::make_unique<TriggerPostUltraApplyHeal>();
    case Condition::PreTakeDamageCalcAll:
      return std::make_unique<TriggerPreTakeDamageCalc>();
    case Condition::PreTakeDamageCalcAutoAtk:
      return std::make_unique<TriggerPreTakeDamageCalcAutoAtk>();
    case Condition::PreTakeDamageCalcUltra:
      return std::make_unique<TriggerPreTakeDamageCalcUltra>();
    case Condition::PreTakeDamageCalcPhysical:
      return std::make_unique<TriggerPreTakeDamageCalcPhysical>();
    case Condition::PreTakeDamageCalcMagic:
      return std::make_unique<TriggerPreTakeDamageCalcMagic>();
    case Condition::PreTakeDamageCalcClose:
      return std::make_unique<TriggerPreTakeDamageCalcByRange>(condition, true);
    case Condition::PreTakeDamageCalcFarAway:
      return std::make_unique<TriggerPreTakeDamageCalcByRange>(condition, false);
    case Condition::PreTakeDeadlyDamageWhenHpIsAbove:
      return std::make_unique<TriggerSurviveDeadlyDamage>();
    case Condition::PreNthDealDamageCalcAutoAtk:
      return std::make_unique<TriggerPreNthDealDamageCalcAutoAtk>();
    case Condition::PreDealDamageCalcUltra:
      return std::make_unique<TriggerPreDealDamageCalcUltra>();
    case Condition::PreDealDamageCalcAgainstCertainTarget:
      return std::make_unique<TriggerPreDealDamageCalcAgainstCertainTarget>(condition, false);
    case Condition::PreDealDamageCalcAgainstCertainTargetWithUltra:
      return std::make_unique<TriggerPreDealDamageCalcAgainstCertainTarget>(condition, true);
    case Condition::PreApplyNegativeEffectAndAccept:
      return std::make_unique<TriggerPreApplyNegativeEffect>(condition, true);
    case Condition::PreApplyNegativeEffectAndBlock:
      return std::make_unique<TriggerPreApplyNegativeEffect>(condition, false);
    case Condition::PreApplyPositiveEffect:
      return std::make_unique<TriggerPreApplyPositiveEffect>();
  }
  // Reached by a code that matches no enumerator; Assemble warns once and builds the ability
  // without a trigger.
  return nullptr;
}

bool AbilityTrigger::Setup(std::span<const float> values) {
  // Checked before any value is read. A refusal here makes Assemble return no ability at all.
  if (values.size() < static_cast<std::size_t>(CommonArgCount)) return false;
  // The leading values are common to all triggers. Given 2, 0.5, 10, 4 the trigger fires at most
  // twice, with a chance of one half and 10 seconds between firings, and the 4 is the first value
  // of the condition's own.
  KeepArgs(values, CommonArgCount);
  mMaxTriggerTimes = TemplateArgs::RoundToInt(values[0]);
  mPossibility = values[1];
  mCoolDownDuration = values[2];
  InterpretArgs();
  return true;
}

// True means ready to fire, not cooling down. The first firing has nothing to wait for, and a
// duration under 0.01 counts as none. After a firing at 12 with a duration of 5, the trigger is
// ready again from 17 on.
bool AbilityTrigger::coolDown() const {
  if (mTriggerTimes == 0 || mCoolDownDuration < 0.01f) return true;
  return CurrentBattleTime() - mLastTriggerTime >= mCoolDownDuration;
}

bool AbilityTrigger::ShouldTrigger() const {
  if (!coolDown()) return false;
  // A maximum below 1 means no limit.
  if (mMaxTriggerTimes >= 1 && mTriggerTimes >= mMaxTriggerTimes) return false;
  // Rolled last, so that no random number is drawn for an attempt that cooldown or limit has
  // already refused. A possibility of 1 or more skips the roll.
  if (mPossibility < 1.0f) return Random::Value() < mPossibility;
  return true;
}

bool AbilityTrigger::TryTrigger(const TemplateTriggerData& data) {
  if (!ShouldTrigger()) return false;
  // Count and time are recorded before TriggerBy, because appliers may act at once and cause a
  // hook that comes back to this trigger. That nested attempt then already meets the cooldown and
  // the used-up limit.
  ++mTriggerTimes;
  mLastTriggerTime = CurrentBattleTime();
  if (mOwner) mOwner->TriggerBy(data);
  // True means that the gate let the event through; it says nothing about whether any target was
  // found.
  return true;
}

// Derived classes append their own values to this text, so it stays on one line without a line
// break.
std::string AbilityTrigger::PrintSelf() const {
  std::string text = TextFormat::Format("Trigger Condition={0}", CodeName(mCondition));
  text += TextFormat::Format(" MaxTriggerTimes={0}", mMaxTriggerTimes);
  text += TextFormat::Format(" Possibility={0}", mPossibility);
  text += TextFormat::Format(" CD={0}", mCoolDownDuration);
  return text + ArgsText();
}
