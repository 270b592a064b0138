/*
 * Turns the numbers of an ability template into effects, damage or changes to a running
 * calculation. Create picks a class for a type, Setup splits the values into two common settings
 * and the class's own arguments, and AddTask takes each firing. Scheduled kinds are queued with
 * copies of their trigger data and applied by the next Update; the others act inside the firing
 * hook. Lasting work, such as periodic heals and conditional buffs, runs in Tick, which Update
 * calls after the queue. Effects and damage go through shared objects from BattleStatics that are
 * filled anew for each target.
 */
#include "battle/abilities/template/AbilityEffectApplier.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/BattleStatics.h"
#include "battle/DamageCalcModify.h"
#include "battle/DamageTakingCalcModify.h"
#include "battle/TemplateArgs.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/abilities/SimpleApplier.h"
#include "battle/abilities/template/AbilityTemplate.h"
#include "battle/abilities/template/SelfCondition.h"
#include "battle/pawn/BattlePawn.h"
#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "tables/BattleEffectTypeNames.h"

using DataStructure::BattleDamage;
using DataStructure::BattleDamageCalc;
using DataStructure::BattleDamageTakingCalc;
using DataStructure::BattleEffect;
using DataStructure::BattleEffectApplier;
using Type = AbilityEffectApplier::Type;
using PawnList = std::vector<BattlePawn*>;

namespace {

// Template arguments are floats, so a type number is rounded before the cast rather than cut off:
// 2.9999 gives 3, not 2.
BattleEffectType EffectTypeOf(float value) { return static_cast<BattleEffectType>(TemplateArgs::RoundToInt(value)); }

// Runs act(owner, target) for each living target, with the owner's pawn (nothing
// without one). The list is read by index as it stands at each step: an earlier
// target's hooks may change it.
template <class Act>
void ForEachLivingTarget(BattlePawn* owner, const PawnList* targets, Act&& act) {
  // A null list means the firing picked no targets; it is treated like an empty one.
  if (!targets || !owner) return;
  for (std::size_t i = 0; i < targets->size(); ++i) {
    BattlePawn* target = (*targets)[i];
    // Life is checked at the target's turn, not up front, so a pawn killed by the effect on an
    // earlier target is skipped.
    if (!target || !target->alive()) continue;
    act(*owner, *target);
  }
}

// ---- effects on each living target

// The shared pattern: the shared applier filled for one living target at a time, then
// applied and recorded. Fill sets what the class adds.
class EffectApplierBase : public AbilityEffectApplier {
 public:
  using AbilityEffectApplier::AbilityEffectApplier;
  void Apply(const PawnList* targets, const TemplateTriggerData&) override {
    ForEachLivingTarget(ownerPawn(), targets, [this](BattlePawn& owner, BattlePawn& target) {
      // The shared applier is fetched and filled again for each target, because hooks run by the
      // previous ApplyBattleEffect may have used it for an effect of their own.
      BattleEffectApplier& ap = BattleStatics::reusableBattleEffectApplier();
      ap.mInstigator = &owner;
      ap.mTarget = &target;
      ap.mAbility = mOwner;
      ap.mInputValueInt = 0;
      // Fill runs after the common fields, so a class may overwrite them, as the aggro override
      // does with mInputValueInt.
      if (Fill(ap, owner, target)) (void)target.ApplyBattleEffect(ap, true, false);
    });
  }

 protected:
  // Setup derives mHasDuration from the stack limit: limit 0 gives a Timed effect, while limit 3
  // gives one that is ControlledByScript and does not end by a duration set here.
  BattleEffectSpan SpanByStackLimit() const {
    return mHasDuration ? BattleEffectSpan::Timed : BattleEffectSpan::ControlledByScript;
  }
  // False skips the target.
  virtual bool Fill(BattleEffectApplier& ap, BattlePawn& owner, BattlePawn& target) = 0;
};

// The general form: the effect type itself comes from the arguments, so one class serves many
// effects. The argument order is duration, value, type.
class ApplierTimedEffect : public EffectApplierBase {
 public:
  ApplierTimedEffect() : EffectApplierBase(Type::TimedEffect) {}
  void InterpretArgs() override {
    mDuration = GetArg(0);
    mValue = GetArg(1);
    mEffectType = EffectTypeOf(GetArg(2));
  }
  std::string PrintSelf() const override {
    return AbilityEffectApplier::PrintSelf() + TextFormat::Format(" Effect={0}", BattleEffectTypeName(mEffectType)) +
           TextFormat::Format(" Duration={0}", mDuration) + TextFormat::Format(" Value={0}", mValue);
  }

 protected:
  bool Fill(BattleEffectApplier& ap, BattlePawn&, BattlePawn&) override {
    ap.mType = mEffectType;
    ap.mSpan = SpanByStackLimit();
    ap.mInputValue = mValue;
    // Written for both spans, unlike in the barrier, burn and poison classes, which set a duration
    // only for a Timed effect.
    ap.mDuration = mDuration;
    ap.mCanBePurgedOrExpelled = mCanBePurgedOrExpelled;
    return true;
  }

 private:
  BattleEffectType mEffectType = BattleEffectType::Nothing;
  float mDuration = 0;
  float mValue = 0;
};

// Takes no arguments of its own. The stun is script-controlled whatever the stack limit says, and
// it ignores the configured purge setting.
class ApplierStun : public EffectApplierBase {
 public:
  ApplierStun() : EffectApplierBase(Type::Stun) {}

 protected:
  bool Fill(BattleEffectApplier& ap, BattlePawn&, BattlePawn&) override {
    ap.mType = BattleEffectType::Stun;
    ap.mSpan = BattleEffectSpan::ControlledByScript;
    ap.mCanBePurgedOrExpelled = false;
    return true;
  }
};

// A duration and a share of the owner's mean attack (barriers and poisons).
class DurationAndAttackRatio : public EffectApplierBase {
 public:
  using EffectApplierBase::EffectApplierBase;
  void InterpretArgs() override {
    mDuration = GetArg(0);
    mAtkRatio = GetArg(1);
  }
  std::string PrintSelf() const override {
    return AbilityEffectApplier::PrintSelf() + TextFormat::Format(" Duration={0}", mDuration) +
           TextFormat::Format(" AtkRatio={0}", mAtkRatio);
  }

 protected:
  float RatioOfMeanAttack(const BattlePawn& owner) const {
    const auto& attributes = owner.attributes();
    // The mean is half the sum of both ends: attack 900 to 1100 with ratio 0.3 gives 0.3 × 2000 ×
    // 0.5 = 300.
    return mAtkRatio * (attributes.mMinAttack + attributes.mMaxAttack) * 0.5f;
  }
  float mDuration = 0;
  float mAtkRatio = 0;
};

// The barrier's strength comes from the owner's attack alone, so each target of one firing gets
// the same value as long as the owner's attributes stay the same.
class ApplierBarrierByAttackRatio : public DurationAndAttackRatio {
 public:
  ApplierBarrierByAttackRatio() : DurationAndAttackRatio(Type::BarrierByAttackRatio) {}

 protected:
  bool Fill(BattleEffectApplier& ap, BattlePawn& owner, BattlePawn&) override {
    ap.mType = BattleEffectType::Barrier;
    ap.mSpan = SpanByStackLimit();
    ap.mInputValue = RatioOfMeanAttack(owner);
    if (mHasDuration) ap.mDuration = mDuration;
    // Barriers stay out of reach of purge and expel even when the template's first value allows
    // it.
    ap.mCanBePurgedOrExpelled = false;
    return true;
  }
};

// Covers the effects that happen once and leave nothing behind, with the type given first and the
// value second.
class ApplierInstantaneousEffect : public EffectApplierBase {
 public:
  ApplierInstantaneousEffect() : EffectApplierBase(Type::InstantaneousEffect) {}
  void InterpretArgs() override {
    mEffectType = EffectTypeOf(GetArg(0));
    mValue = GetArg(1);
  }
  std::string PrintSelf() const override {
    return AbilityEffectApplier::PrintSelf() +
           TextFormat::Format(" EffectType={0} Value={1}", BattleEffectTypeName(mEffectType), mValue);
  }

 protected:
  bool Fill(BattleEffectApplier& ap, BattlePawn&, BattlePawn&) override {
    // Only these types may be applied as instant effects. For another number in the template Fill
    // returns false, so the target is skipped and the shared applier, though partly filled, is not
    // applied.
    switch (mEffectType) {
      case BattleEffectType::UltraCharge:
      case BattleEffectType::Purge:
      case BattleEffectType::Expel:
      case BattleEffectType::UltraChargeDecrease:
      case BattleEffectType::PurgeRandom:
      case BattleEffectType::ExpelRandom:
        break;
      default:
        return false;
    }
    ap.mType = mEffectType;
    ap.mSpan = BattleEffectSpan::Instantaneous;
    ap.mInputValue = mValue;
    ap.mCanBePurgedOrExpelled = false;
    return true;
  }

 private:
  BattleEffectType mEffectType = BattleEffectType::Nothing;
  float mValue = 0;
};

// Silence, burn and aggro override: a type and a duration.
class ApplierDurationEffect : public EffectApplierBase {
 public:
  // One class stands for three applier types; the effect is fixed by Create and not read from the
  // template.
  ApplierDurationEffect(Type type, BattleEffectType effect) : EffectApplierBase(type), mEffect(effect) {}
  void InterpretArgs() override { mDuration = GetArg(0); }
  std::string PrintSelf() const override {
    return AbilityEffectApplier::PrintSelf() + TextFormat::Format(" Duration={0}", mDuration);
  }

 protected:
  bool Fill(BattleEffectApplier& ap, BattlePawn& owner, BattlePawn&) override {
    ap.mType = mEffect;
    // Aggro override leaves the common path: it is Timed even with a stack limit of 1 or more,
    // cannot be purged, and carries the owner's pawn ID as its integer value to name whom the
    // target must turn to.
    if (mEffect == BattleEffectType::AggroOverride) {
      ap.mSpan = BattleEffectSpan::Timed;
      ap.mDuration = mDuration;
      ap.mInputValueInt = owner.battleInfo().mID;
      ap.mCanBePurgedOrExpelled = false;
      return true;
    }
    ap.mSpan = SpanByStackLimit();
    // With a stack limit the span is ControlledByScript, so the duration argument is left unused.
    if (mHasDuration) ap.mDuration = mDuration;
    ap.mCanBePurgedOrExpelled = mCanBePurgedOrExpelled;
    return true;
  }

 private:
  BattleEffectType mEffect;
  float mDuration = 0;
};

// Unlike the barrier, poison depends on the target too: the attack share is passed through the
// target's own damage calculation before it becomes the effect's value.
class ApplierPoison : public DurationAndAttackRatio {
 public:
  ApplierPoison() : DurationAndAttackRatio(Type::Poison) {}

 protected:
  bool Fill(BattleEffectApplier& ap, BattlePawn& owner, BattlePawn& target) override {
    ap.mType = BattleEffectType::Poison;
    ap.mSpan = SpanByStackLimit();
    ap.mStackValueWhenTimeSpanExtended = true;
    ap.mCanBePurgedOrExpelled = mCanBePurgedOrExpelled;
    // The value after the target's defence and the faction coefficient.
    ap.mInputValue = target.CalcDamageSeparately(RatioOfMeanAttack(owner), false, owner);
    if (mHasDuration) ap.mDuration = mDuration;
    return true;
  }
};

// Heals the targets by a share of what an auto ability has just dealt or healed. The amount comes
// from the trigger data, so Apply reads it first and leaves it in mAmount for Fill, whose
// parameters do not carry that data.
class ApplierHealWithAutoAtkOrHeal : public EffectApplierBase {
 public:
  ApplierHealWithAutoAtkOrHeal() : EffectApplierBase(Type::HealWithAutoAtkOrHeal) {}
  void InterpretArgs() override {
    mRatio = GetArg(0);
    mAtkOrHealFlag = GetArg(1);
  }
  void Apply(const PawnList* targets, const TemplateTriggerData& data) override {
    mAmount = 0;
    const BattleAbility* ability = nullptr;
    // Flag 0 listens to damage and takes its number; other values listen to an effect applier and
    // take its input value. Trigger data of the other kind, or a null record, ends the call
    // without healing.
    if (mAtkOrHealFlag == 0.0f) {
      auto* const* damage = std::get_if<BattleDamage*>(&data);
      if (!damage || !*damage) return;
      ability = (*damage)->mAbility;
      mAmount = (*damage)->mNumber;
    } else {
      auto* const* applier = std::get_if<BattleEffectApplier*>(&data);
      if (!applier || !*applier) return;
      ability = (*applier)->mAbility;
      mAmount = (*applier)->mInputValue;
    }
    // The ability that caused the trigger must be an auto one; this is the ability in the record,
    // not the owner of this applier.
    if (!ability || !ability->isAuto()) return;
    EffectApplierBase::Apply(targets, data);
  }
  std::string PrintSelf() const override {
    return AbilityEffectApplier::PrintSelf() + TextFormat::Format(" Ratio={0}", mRatio) +
           TextFormat::Format(" AtkOrHeal={0}", mAtkOrHealFlag);
  }

 protected:
  bool Fill(BattleEffectApplier& ap, BattlePawn&, BattlePawn&) override {
    ap.mType = BattleEffectType::Heal;
    ap.mSpan = BattleEffectSpan::Instantaneous;
    // With ratio 0.2, an auto attack of 500 heals each living target by 100; the amount is not
    // divided among them.
    ap.mInputValue = mRatio * mAmount;
    // Both critical fields are zeroed so that the heal stays at the exact share of the amount.
    ap.mCriticalRate = 0;
    ap.mCriticalIncreaseRate = 0;
    ap.mCanBePurgedOrExpelled = false;
    return true;
  }

 private:
  float mRatio = 0;
  float mAtkOrHealFlag = 0;
  // Valid only during one Apply, which resets it to 0 at the start.
  float mAmount = 0;
};

// ---- damage on each living target

// The shared calculation of the owner's pawn, filled per living target and resolved by
// its DoDamage; Prepare sets what the class adds.
class DamageApplierBase : public AbilityEffectApplier {
 public:
  using AbilityEffectApplier::AbilityEffectApplier;
  void Apply(const PawnList* targets, const TemplateTriggerData&) override {
    ForEachLivingTarget(ownerPawn(), targets, [this](BattlePawn& owner, BattlePawn& target) {
      // The calculation is fetched per target for the same reason as the shared applier: DoDamage
      // may run hooks that use it, and Prepare changes fields that must not carry over to the next
      // target.
      BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(owner, SkillMultiplier());
      calc.mTarget = &target;
      calc.mAbility = mOwner;
      calc.mMagicDamage = false;
      calc.mContactDamage = false;
      // Comes last before DoDamage, so a class works on a calculation that already knows its
      // target and ability.
      Prepare(calc, target);
      owner.DoDamage(calc);
    });
  }

 protected:
  virtual float SkillMultiplier() const = 0;
  virtual void Prepare(BattleDamageCalc& calc, const BattlePawn& target) const = 0;
};

// Damage scaled by the owner's attack: the ratio enters as the skill multiplier when the
// calculation is fetched, and Prepare adds only the damage type and faction.
class ApplierDoDamage : public DamageApplierBase {
 public:
  ApplierDoDamage() : DamageApplierBase(Type::DoDamage) {}
  void InterpretArgs() override {
    mFaction = TemplateArgs::RoundToInt(GetArg(0));
    mAtkRatio = GetArg(1);
    mDamageType = static_cast<DamageType>(TemplateArgs::RoundToInt(GetArg(2)));
  }
  std::string PrintSelf() const override {
    return AbilityEffectApplier::PrintSelf() + TextFormat::Format(" Faction={0}", mFaction) +
           TextFormat::Format(" AtkRatio={0}", mAtkRatio) +
           TextFormat::Format(" DamageType={0}", static_cast<int32_t>(mDamageType));
  }

 protected:
  float SkillMultiplier() const override { return mAtkRatio; }
  // Damage faction 0: the attacker's own faction decides the coefficient.
  void Prepare(BattleDamageCalc& calc, const BattlePawn&) const override {
    // The type is added as flags, so those already set in the calculation remain.
    calc.mType |= mDamageType;
    calc.mDamageFaction = static_cast<float>(mFaction);
  }

 private:
  int32_t mFaction = 0;
  float mAtkRatio = 0;
  DamageType mDamageType = DamageType::None;
};

// Fixed damage of a share of the target's maximum hit points, capped at a multiple of
// the mean attack.
class ApplierDoDamageWithTargetMaxHp : public DamageApplierBase {
 public:
  ApplierDoDamageWithTargetMaxHp() : DamageApplierBase(Type::DoDamageWithTargetMaxHp) {}
  void InterpretArgs() override {
    mHpRatio = GetArg(0);
    mRestrictN = GetArg(1);
  }
  std::string PrintSelf() const override {
    return AbilityEffectApplier::PrintSelf() + TextFormat::Format(" HpRatio={0}", mHpRatio) +
           TextFormat::Format(" RestrictN={0}", mRestrictN);
  }

 protected:
  // The multiplier is neutral because Prepare replaces the attack range, and the cap is measured
  // against the range before that.
  float SkillMultiplier() const override { return 1.0f; }
  void Prepare(BattleDamageCalc& calc, const BattlePawn& target) const override {
    calc.mType |= DamageType::Fixed;
    // The cap must be worked out before the range is overwritten below. With HpRatio 0.1,
    // RestrictN 3, attack 800 to 1200 and 50000 maximum hit points, the share is 5000, the cap
    // 3000, and the attack becomes 3000.
    const float cap = mRestrictN * (calc.mMaxAttack + calc.mMinAttack) * 0.5f;
    const float share = mHpRatio * target.attributes().mMaxHitpoints;
    const float attack = share <= cap ? share : cap;
    // Equal ends leave no spread between minimum and maximum attack.
    calc.mMinAttack = attack;
    calc.mMaxAttack = attack;
  }

 private:
  float mHpRatio = 0;
  float mRestrictN = 0;
};

// ---- at once, inside the firing hook

class ApplierPeriodical : public AbilityEffectApplier {
 public:
  using InstantaneousApplier = void (*)(BattlePawn& target, BattleAbility& ability, float value);

  // Room for eight pawns avoids early reallocation but is no limit; both lists can grow beyond it.
  ApplierPeriodical(Type type, InstantaneousApplier applier) : AbilityEffectApplier(type), mApplier(applier) {
    mEffectedPawns.reserve(8);
    mFinishedPawn.reserve(8);
  }
  // Apply only books turns, so it can run inside the firing hook; the heals or charges themselves
  // follow in Tick.
  bool scheduled() const override { return false; }
  void InterpretArgs() override {
    mInterval = GetArg(0);
    mValue = GetArg(1);
    mTimes = TemplateArgs::RoundToInt(GetArg(2));
  }
  void Apply(const PawnList* targets, const TemplateTriggerData&) override {
    if (!targets) return;
    // Dead pawns are booked as well. The applier functions check for life at each turn, so a turn
    // that falls while the pawn is dead passes without effect.
    for (BattlePawn* pawn : *targets) {
      if (!pawn) continue;
      const int32_t id = pawn->battleInfo().mID;
      const auto at = LowerBound(id);
      if (at != mEffectedPawns.end() && at->first == id) {
        // A repeat adds turns and leaves the timer running: with Times 3 and one turn used, a
        // second firing leaves 2 + 3 = 5, and the next turn comes no later than before.
        at->second.mRemainTimes += mTimes;
      } else {
        // LowerBound's position is also the right place for a missing ID, so inserting there keeps
        // the list sorted. The timer starts at 0, so the first turn comes after a full interval.
        mEffectedPawns.insert(at, {id, Schedule{pawn, 0.0f, mTimes}});
      }
    }
  }
  // Visits the pawns in ascending ID, those a hook adds meanwhile after the current one
  // included.
  void Tick(float timeslice) override {
    for (std::size_t i = 0; i < mEffectedPawns.size(); ++i) {
      const int32_t id = mEffectedPawns[i].first;
      Schedule& schedule = mEffectedPawns[i].second;
      // An entry is dropped on the tick after its last turn, and only noted here: erasing inside
      // the loop would shift the entries behind it and make the index skip one.
      if (schedule.mRemainTimes < 1) {
        mFinishedPawn.push_back(id);
        continue;
      }
      schedule.mTimer += timeslice;
      // There is at most one turn per tick, and time beyond the interval is dropped: with interval
      // 1 and slices of 0.3 the turn comes at 1.2, and the next count starts from 0.
      if (schedule.mTimer >= mInterval) {
        BattlePawn* pawn = schedule.mPawn.Get();
        // A pawn that no longer exists gets nothing but still uses up the turn, so its entry runs
        // out and is removed.
        if (pawn && mOwner) {
          mApplier(*pawn, *mOwner, mValue);
          // Its hooks may have added pawns, before this one too.
          i = static_cast<std::size_t>(LowerBound(id) - mEffectedPawns.begin());
        }
        // A new reference is needed because an insertion by the applier's hooks may have moved or
        // reallocated the entries, leaving the earlier one invalid.
        Schedule& applied = mEffectedPawns[i].second;
        applied.mTimer = 0.0f;
        applied.mRemainTimes -= 1;
      }
    }
    for (const int32_t id : mFinishedPawn) {
      // Each ID is searched afresh, since every erase shifts the later entries.
      if (const auto at = LowerBound(id); at != mEffectedPawns.end() && at->first == id) mEffectedPawns.erase(at);
    }
    mFinishedPawn.clear();
  }
  std::string PrintSelf() const override {
    return AbilityEffectApplier::PrintSelf() + TextFormat::Format(" Interval={0}", mInterval) +
           TextFormat::Format(" Value={0}", mValue) + TextFormat::Format(" Times={0}", mTimes);
  }

 private:
  struct Schedule {
    // Held as a Ref because the pawn may go away between two turns; Get then gives null.
    Ref<BattlePawn> mPawn;
    float mTimer = 0;
    int32_t mRemainTimes = 0;
  };
  InstantaneousApplier mApplier;
  float mInterval = 0;
  float mValue = 0;
  int32_t mTimes = 0;
  using Entry = std::pair<int32_t, Schedule>;
  // Gives the first entry whose ID is not below the key, or the end. With IDs 2, 5 and 9, key 5
  // gives the entry 5, key 6 gives 9 and key 10 the end, so callers must compare the ID before
  // they take it as found.
  std::vector<Entry>::iterator LowerBound(int32_t id) {
    return std::lower_bound(mEffectedPawns.begin(), mEffectedPawns.end(), id,
                            [](const Entry& entry, int32_t key) { return entry.first < key; });
  }
  std::vector<Entry> mEffectedPawns;  // by ascending pawn ID
  std::vector<int32_t> mFinishedPawn;
};

// Changes the attacker's (BattleDamageCalc) or the target's (BattleDamageTakingCalc)
// side of the calculation that fired it; other trigger data is left alone.
template <class Calc>
class ApplierCalcModify : public AbilityEffectApplier {
 public:
  using Modifier = void (*)(Calc& calc, std::span<const float> args);
  ApplierCalcModify(Type type, Modifier func) : AbilityEffectApplier(type), mFunc(func) {}
  // Must run at once: the change has to reach the calculation that the firing hook is still
  // working on, while a queued task would alter only its own copy.
  bool scheduled() const override { return false; }
  void Apply(const PawnList*, const TemplateTriggerData& data) override {
    // The variant holds a pointer, so two checks are needed: one that it is this kind of
    // calculation, one that the pointer is not null.
    auto* const* calc = std::get_if<Calc*>(&data);
    if (calc && *calc) mFunc(**calc, mArgs);
  }

 private:
  Modifier mFunc;
};
using ApplierDamageCalcModify = ApplierCalcModify<BattleDamageCalc>;
using ApplierDamageTakingCalcModify = ApplierCalcModify<BattleDamageTakingCalc>;

// ---- a buff on the owner held for the battle

class ApplierSelfCondition : public AbilityEffectApplier {
 public:
  // In seconds; the condition is checked at this pace rather than on every update.
  static constexpr float tickInterval = 0.5f;

  ApplierSelfCondition(Type type, SelfCondition::Predicate condition)
      : AbilityEffectApplier(type), mCondition(condition) {}
  void InterpretArgs() override {
    mConditionData = GetArg(0);
    mEffectValue = GetArg(1);
    mEffectType = EffectTypeOf(GetArg(2));
  }
  void OnInit() override {
    // A repeated OnInit must not put a second buff on the owner.
    if (mHoldsBuff) return;
    BattlePawn* owner = ownerPawn();
    if (!owner) return;
    BattleEffectApplier& ap =
        PassiveEffect::Fill(*mOwner, *owner, *owner, mEffectType, BattleEffectSpan::ControlledByScript, 0, false);
    ap.mDuration = 0;
    ap.mInputValueInt = 0;
    // The buff is applied once and kept through its handle; from then on Tick changes only its
    // value, so the condition turning true or false neither adds nor removes an effect.
    mBuff = owner->ApplyBattleEffect(ap, false, false);
    // After a revive the dropped buff is not renewed: its handle reads null from then on.
    mHoldsBuff = static_cast<bool>(mBuff);
  }
  void Tick(float timeslice) override {
    mTickTimer += timeslice;
    // The comparison is strict: with slices of 0.25 the sum 0.5 is not enough, and the check comes
    // at 0.75.
    if (mTickTimer <= tickInterval) return;
    mTickTimer = 0.0f;
    BattleEffect* buff = mBuff.Get();
    const BattlePawn* owner = ownerPawn();
    if (!buff || !owner) return;
    // A failed condition sets the value to 0 and leaves the buff in place, ready for the condition
    // to hold again.
    buff->mInputValue = mCondition(*owner, mConditionData) ? mEffectValue : 0.0f;
  }
  std::string PrintSelf() const override {
    return AbilityEffectApplier::PrintSelf() + TextFormat::Format(" ConditionData={0}", mConditionData) +
           TextFormat::Format(" Value={0}", mEffectValue) +
           TextFormat::Format(" Effect={0}", BattleEffectTypeName(mEffectType));
  }

 private:
  SelfCondition::Predicate mCondition;
  float mConditionData = 0;
  float mEffectValue = 0;
  BattleEffectType mEffectType = BattleEffectType::Nothing;
  BattlePawn::EffectHandle mBuff;
  bool mHoldsBuff = false;
  float mTickTimer = 0;
};

}  // namespace

// Gives an applier that still needs Setup before use, or null for a type without a class, so
// callers must check. Types that differ only in an effect or a function share a class and receive
// that difference here.
std::unique_ptr<AbilityEffectApplier> AbilityEffectApplier::Create(Type type) {
  switch (type) {
    case Type::TimedEffect:
      return std::make_unique<ApplierTimedEffect>();
    case Type::Stun:
      return std::make_unique<ApplierStun>();
    case Type::BarrierByAttackRatio:
      return std::make_unique<ApplierBarrierByAttackRatio>();
    case Type::InstantaneousEffect:
      return std::make_unique<ApplierInstantaneousEffect>();
    case Type::Silence:
      return std::make_unique<ApplierDurationEffect>(type, BattleEffectType::Silence);
    case Type::Burn:
      return std::make_unique<ApplierDurationEffect>(type, BattleEffectType::Burn);
    case Type::Poison:
      return std::make_unique<ApplierPoison>();
    case Type::AggroOverride:
      return std::make_unique<ApplierDurationEffect>(type, BattleEffectType::AggroOverride);
    case Type::PeriodicallyHealByAttackRatio:
      // The three periodic kinds differ only in this function; its last parameter receives the
      // template's value, as an attack ratio, a share of maximum hit points or a plain charge.
      return std::make_unique<ApplierPeriodical>(type, &SimpleApplier::HealbyAttackRatio);
    case Type::PeriodicallyHealByProportion:
      return std::make_unique<ApplierPeriodical>(type, &SimpleApplier::HealByProportion);
    case Type::PeriodicallyUltraChargeGain:
      return std::make_unique<ApplierPeriodical>(type, &SimpleApplier::UltraChargeGain);
    case Type::BuffedWhenHpHigh:
      return std::make_unique<ApplierSelfCondition>(type, &SelfCondition::WhenHpIsAbove);
    case Type::BuffedWhenHpLow:
      return std::make_unique<ApplierSelfCondition>(type, &SelfCondition::WhenHpIsBelow);
    case Type::DamageCalcAddFlag:
      return std::make_unique<ApplierDamageCalcModify>(type, &DamageCalcModify::AddDamageTypeFlag);
    case Type::DamageCalcIncreaseCriticalRate:
      return std::make_unique<ApplierDamageCalcModify>(type, &DamageCalcModify::IncreaseCriticalRate);
    case Type::DamageCalcIncreaseCriticalDamageRate:
      return std::make_unique<ApplierDamageCalcModify>(type, &DamageCalcModify::IncreaseCriticalDamageRate);
    case Type::DamageCalcIncreaseAccuracy:
      return std::make_unique<ApplierDamageCalcModify>(type, &DamageCalcModify::IncreaseAccuracy);
    case Type::DamageCalcIncreaseDamage:
      return std::make_unique<ApplierDamageCalcModify>(type, &DamageCalcModify::IncreaseDamage);
    case Type::DamageCalcIncreaseCriticalRateBonus:
      return std::make_unique<ApplierDamageCalcModify>(type, &DamageCalcModify::IncreaseCriticalRateBonus);
    case Type::DamageTakingCalcAddFlag:
      return std::make_unique<ApplierDamageTakingCalcModify>(type, &DamageTakingCalcModify::AddDamageTypeFlag);
    case Type::DamageTakingCalcIncreaseEvasion:
      return std::make_unique<ApplierDamageTakingCalcModify>(type, &DamageTakingCalcModify::IncreaseEvasion);
    case Type::DamageTakingCalcIncreaseBlockRate:
      return std::make_unique<ApplierDamageTakingCalcModify>(type, &DamageTakingCalcModify::IncreaseBlockRate);
    case Type::DamageTakingCalcDecreaseDamage:
      return std::make_unique<ApplierDamageTakingCalcModify>(type, &DamageTakingCalcModify::DecreaseDamage);
    case Type::DamageTakingCalcIncreaseBlockRateBonus:
      return std::make_unique<ApplierDamageTakingCalcModify>(type, &DamageTakingCalcModify::IncreaseBlockRateBonus);
    case Type::DoDamage:
      return std::make_unique<ApplierDoDamage>();
    case Type::DoDamageWithTargetMaxHp:
      return std::make_unique<ApplierDoDamageWithTargetMaxHp>();
    case Type::HealWithAutoAtkOrHeal:
      return std::make_unique<ApplierHealWithAutoAtkOrHeal>();
    case Type::None:
    // Listed beside None, this type yields no applier. Without a default case, a compiler that
    // warns about unhandled enumerators can point out a newly added type.
    case Type::DamageCalcIncreaseAttack:
      break;
  }
  return nullptr;
}

// Values 1, 0, 5, 0.3, 12 mean purgeable, stack limit 0 and so a duration, with 5, 0.3 and 12 as
// the class's own arguments. Fewer than two values return false and change nothing.
bool AbilityEffectApplier::Setup(std::span<const float> values) {
  if (values.size() < 2) return false;
  KeepArgs(values, 2);
  mCanBePurgedOrExpelled = values[0] > 0.0f;
  mStackLimit = TemplateArgs::RoundToInt(values[1]);
  mHasDuration = mStackLimit < 1;
  // Runs last, as the classes read their numbers through GetArg, which needs the arguments kept
  // above.
  InterpretArgs();
  return true;
}

// Called from the firing hook. Whatever a queued task needs later must be copied here, since the
// trigger's record may be gone or reused by the time Update runs.
void AbilityEffectApplier::AddTask(const TemplateTargetList& targets, const TemplateTriggerData& data) {
  if (!scheduled()) {
    Apply(targets.get(), data);
    return;
  }
  // Beyond the limit the new task is dropped with a warning and earlier ones stay. During Update,
  // tasks already worked off still count, because the list is cleared only at the end; this also
  // bounds a chain of effects that keep firing each other.
  if (mScheduleList.size() >= static_cast<std::size_t>(MaxSchedulePerFrame)) {
    Log::Warning("Ability kind {0} with applier {1} has reached schedule limit.",
                 mOwner && mOwner->data() ? mOwner->data()->mKind : (mOwner ? mOwner->abilityID() : 0),
                 CodeName(mType));
    return;
  }
  ScheduleData& task = mScheduleList.emplace_back();
  if (targets) {
    // Tells an empty list from no list at all: Apply receives an empty list in the first case and
    // null in the second.
    task.mHasTargets = true;
    // An unowned pick is one of the pawn's own lists, read as it stands at the update.
    if (targets.use_count() == 0) {
      task.mSharedTargets = targets;
    } else {
      // The pawns are kept as Refs, so one that disappears before the update is left out instead
      // of being reached through a stale pointer.
      task.mTargets.assign(targets->begin(), targets->end());
    }
  }
  std::visit(
      [&task](const auto& alternative) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(alternative)>, std::monostate>) {
          // Copies the record itself, not the pointer to it. A null pointer leaves the task
          // without trigger data.
          if (alternative) task.mTriggerData = *alternative;
        }
      },
      data);
}

namespace {

// The copied record of a task as trigger data.
TemplateTriggerData DataOf(AbilityEffectApplier::ScheduleData& task) {
  auto& record = task.mTriggerData;
  if (auto* damage = std::get_if<DataStructure::BattleDamage>(&record)) return damage;
  if (auto* calc = std::get_if<DataStructure::BattleDamageCalc>(&record)) return calc;
  if (auto* taking = std::get_if<DataStructure::BattleDamageTakingCalc>(&record)) return taking;
  if (auto* effect = std::get_if<DataStructure::BattleEffect>(&record)) return effect;
  if (auto* applier = std::get_if<DataStructure::BattleEffectApplier>(&record)) return applier;
  return TemplateTriggerData(std::in_place_index<0>);
}

}  // namespace

void AbilityEffectApplier::Update(float timeslice) {
  // Tasks added while the list is worked off are applied in the same pass; the list
  // may grow meanwhile, so each task is moved out before it is applied.
  for (std::size_t i = 0; i < mScheduleList.size(); ++i) {
    ScheduleData task = std::move(mScheduleList[i]);
    const PawnList* targets = nullptr;
    if (task.mSharedTargets) {
      // Passed on without a copy, so hooks can change this list during Apply; ForEachLivingTarget
      // reads its size and entries anew at each step for that reason.
      targets = task.mSharedTargets.get();
    } else if (task.mHasTargets) {
      // One buffer serves every task in turn, so the targets of the previous task must be cleared
      // first.
      mScratch.clear();
      for (const Ref<BattlePawn>& pawn : task.mTargets) {
        // Get checks only that the pawn still exists; whether it is alive is left to Apply.
        if (BattlePawn* alive = pawn.Get()) mScratch.push_back(alive);
      }
      targets = &mScratch;
    }
    Apply(targets, DataOf(task));
  }
  mScheduleList.clear();
  // Ticks after the queue, and also for kinds that never queue, whose periodic work depends on
  // this call.
  Tick(timeslice);
}

std::string AbilityEffectApplier::PrintSelf() const {
  std::string text = TextFormat::Format("ApplierType={0}", CodeName(mType));
  text += TextFormat::Format(" CanBePurged={0}", mCanBePurgedOrExpelled ? "True" : "False");
  text += TextFormat::Format(" StackLimit={0}", mStackLimit);
  // The classes put their own named fields after this common text, so the raw arguments stand
  // before the interpreted ones.
  return text + ArgsText();
}
