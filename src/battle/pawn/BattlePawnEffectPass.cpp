// BattlePawn: the per-frame effect pass. The carried effects are turned into the spare
// attribute buffers, the effects that act over time tick, and the buffers flip at the
// end. The pass allocates nothing: the buffers are reused and the barrier and shield
// lists keep their capacity from frame to frame.

#include <bit>
#include <cmath>

#include "battle/BattleEffect.h"
#include "battle/BattleFormula.h"
#include "battle/BattleHelper.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EventEnum.h"
#include "platform/GameObject.h"

namespace {

using DataStructure::BattleEffect;
using T = BattleEffectType;

// Multiplies the receiver's receive modifier by the healer's apply modifier. Without a healer the
// receiver's side stands alone.
float HealFactor(const BattlePawn& receiver, const BattlePawn* healer) {
  const DataStructure::BattleAttributes& own = receiver.attributes();
  float factor = BattleFormula::CalculateDualModifier(own.mHealReceiveUp, own.mHealReceiveDown);
  if (healer) {
    const DataStructure::BattleAttributes& theirs = healer->attributes();
    factor *= BattleFormula::CalculateDualModifier(theirs.mHealApplyUp, theirs.mHealApplyDown);
  }
  return factor;
}

// Adds a to the modifier field for the Up type, subtracts it for the Down one.
bool ApplyProportional(T type, float a, DataStructure::BattleAttributeModifier& m) {
  // A type without a case here returns false, and the caller then tries ApplyOnAttributes. Terms
  // of the same kind add up, so the order of these effects does not matter beyond float rounding.
  switch (type) {
    case T::StrengthUp:
      m.mStrengthMod += a;
      return true;
    case T::StrengthDown:
      m.mStrengthMod -= a;
      return true;
    case T::DexterityUp:
      m.mDexterityMod += a;
      return true;
    case T::DexterityDown:
      m.mDexterityMod -= a;
      return true;
    case T::WisdomUp:
      m.mWisdomMod += a;
      return true;
    case T::WisdomDown:
      m.mWisdomMod -= a;
      return true;
    case T::MinAttackUp:
      m.mMinAttackMod += a;
      return true;
    case T::MinAttackDown:
      m.mMinAttackMod -= a;
      return true;
    case T::MaxAttackUp:
      m.mMaxAttackMod += a;
      return true;
    case T::MaxAttackDown:
      m.mMaxAttackMod -= a;
      return true;
    case T::AttackUp:
      // Both ends of the attack range move together, which keeps its width in modifier terms.
      m.mMinAttackMod += a;
      m.mMaxAttackMod += a;
      return true;
    case T::AttackDown:
      m.mMinAttackMod -= a;
      m.mMaxAttackMod -= a;
      return true;
    case T::DefenseUp:
      m.mDefenseMod += a;
      return true;
    case T::DefenseDown:
      m.mDefenseMod -= a;
      return true;
    case T::ResistanceUp:
      m.mResistanceMod += a;
      return true;
    case T::ResistanceDown:
      m.mResistanceMod -= a;
      return true;
    case T::AccuracyUp:
      m.mAccuracyMod += a;
      return true;
    case T::AccuracyDown:
      m.mAccuracyMod -= a;
      return true;
    case T::EvasionUp:
      m.mEvasionMod += a;
      return true;
    case T::EvasionDown:
      m.mEvasionMod -= a;
      return true;
    case T::CriticalRateUp:
      m.mCriticalRateMod += a;
      return true;
    case T::CriticalRateDown:
      m.mCriticalRateMod -= a;
      return true;
    case T::CriticalDamageRateUp:
      m.mCriticalDamageRateMod += a;
      return true;
    case T::CriticalDamageRateDown:
      m.mCriticalDamageRateMod -= a;
      return true;
    case T::BlockRateUp:
      m.mBlockRateMod += a;
      return true;
    case T::BlockRateDown:
      m.mBlockRateMod -= a;
      return true;
    case T::BlockDamageRateUp:
      m.mBlockDamageRateMod += a;
      return true;
    case T::BlockDamageRateDown:
      m.mBlockDamageRateMod -= a;
      return true;
    case T::TargetBlockRateReductionUp:
      m.mTargetBlockRateReductionMod += a;
      return true;
    case T::TargetBlockRateReductionDown:
      m.mTargetBlockRateReductionMod -= a;
      return true;
    case T::BlockRateFixedBonusUp:
      m.mBlockRateFixedBonusMod += a;
      return true;
    case T::BlockRateFixedBonusDown:
      m.mBlockRateFixedBonusMod -= a;
      return true;
    case T::AttackerCriticalRateReductionUp:
      m.mAttackerCriticalRateReductionMod += a;
      return true;
    case T::AttackerCriticalRateReductionDown:
      m.mAttackerCriticalRateReductionMod -= a;
      return true;
    case T::CriticalRateFixedBonusUp:
      m.mCriticalRateFixedBonusMod += a;
      return true;
    case T::CriticalRateFixedBonusDown:
      m.mCriticalRateFixedBonusMod -= a;
      return true;
    case T::AggroUp:
      m.mAggroMod += a;
      return true;
    case T::AggroDown:
      m.mAggroMod -= a;
      return true;
    case T::BarrierHealthUp:
      m.mBarrierHealthMod += a;
      return true;
    case T::BarrierHealthDown:
      m.mBarrierHealthMod -= a;
      return true;
    // Separate up and down terms on the modifier.
    case T::DamageTakingPhysicalDown:
      // From here on a Down type adds to its own field instead of subtracting, because DoDamage
      // multiplies by 1 + up and divides by 1 + down. With 0.25 on each side the two cancel: 1.25
      // / 1.25 = 1.
      m.mDamageTakingPhysicalDnMod += a;
      return true;
    case T::DamageTakingPhysicalUp:
      m.mDamageTakingPhysicalUpMod += a;
      return true;
    case T::DamageTakingMagicalDown:
      m.mDamageTakingMagicalDnMod += a;
      return true;
    case T::DamageTakingMagicalUp:
      m.mDamageTakingMagicalUpMod += a;
      return true;
    case T::DamageMakingUp:
      m.mDamageMakingUpMod += a;
      return true;
    case T::DamageMakingDown:
      m.mDamageMakingDnMod += a;
      return true;
    case T::DamageTakingDown:
      m.mDamageTakingDnMod += a;
      return true;
    case T::DamageTakingUp:
      m.mDamageTakingUpMod += a;
      return true;
    default:
      return false;
  }
}

// Terms and flags on the attributes themselves.
bool ApplyOnAttributes(T type, float a, DataStructure::BattleAttributes& n) {
  // The target is the spare set, which starts each pass as a copy of the base. Additions and flags
  // therefore need no undo: when an effect is gone, the next rebuild simply lacks its part.
  switch (type) {
    case T::HealApplyUp:
      // Up and down are gathered apart and joined later by CalculateDualModifier, so neither may
      // be folded into the other here.
      n.mHealApplyUp += a;
      return true;
    case T::HealApplyDown:
      n.mHealApplyDown += a;
      return true;
    case T::HealReceiveUp:
      n.mHealReceiveUp += a;
      return true;
    case T::HealReceiveDown:
      n.mHealReceiveDown += a;
      return true;
    case T::MovementSpeedUp:
      n.mMovementSpeedUp += a;
      return true;
    case T::MovementSpeedDown:
      n.mMovementSpeedDown += a;
      return true;
    case T::AutoAttackSpeedUp:
      n.mAutoAttackSpeedUp += a;
      return true;
    case T::AutoAttackSpeedDown:
      n.mAutoAttackSpeedDown += a;
      return true;
    case T::UltraChargeSpeedUp:
      n.mUltraChargeSpeedUp += a;
      return true;
    case T::UltraChargeSpeedDown:
      n.mUltraChargeSpeedDown += a;
      return true;
    case T::UltraRequireDown:
      n.mUltraRequireDown += a;
      return true;
    case T::EffectAmplifier:
      n.mEffectAmplifier += a;
      return true;
    case T::Hemophagia:
      n.mHemophagiaRatio += a;
      return true;
    case T::UltraAmplifyUp:
      n.mUltraAmplifier += a;
      return true;
    case T::UltraAmplifyDown:
      n.mUltraAmplifier -= a;
      return true;
    case T::DefenseUpByValue:
      // The ByValue types change the copied attribute directly, before RebuildEffectAttributes
      // runs over the finished sums.
      n.mDefense += a;
      return true;
    case T::AccuracyUpByValue:
      n.mAccuracy += a;
      return true;
    case T::EvasionUpByValue:
      n.mEvasion += a;
      return true;
    case T::AttackUpByValue:
      n.mMinAttack += a;
      n.mMaxAttack += a;
      return true;
    case T::AttackDownByValue:
      n.mMinAttack -= a;
      n.mMaxAttack -= a;
      return true;
    case T::Stun:
      // Flags are only ever set here, so two stuns overlap without trouble and the flag lasts
      // until a rebuild finds neither.
      n.mCannotMove = true;
      return true;
    case T::Silence:
      n.mCannotCast = true;
      return true;
    case T::BlockNegative:
      n.mBlockNegativeEffect = true;
      return true;
    case T::BlockPositive:
      n.mBlockPositiveEffect = true;
      return true;
    case T::Camouflage:
      n.mCannotBeTargeted = true;
      return true;
    case T::PhysicalImmunity:
      n.mPhysicalImmunity = true;
      return true;
    case T::Invincible:
      n.mInvincible = true;
      return true;
    case T::IgnoreNegative:
      n.mIgnoreNegativeEffect = true;
      return true;
    case T::IgnorePositive:
      n.mIgnorePositiveEffect = true;
      return true;
    case T::StopUltraCharge:
      n.mStopUltraCharge = true;
      return true;
    case T::HealBlock:
      n.mHealBlocked = true;
      return true;
    default:
      return false;
  }
}

// Whether the pass's step for an effect of this type only adds its share to the spare
// buffers: no tick, hook, list or other state of the unit. Such an effect's part in the
// pass follows from its type and share alone.
bool OnlyAdds(T type) {
  // A new type that ticks, fills a list or calls a hook must be added here. Left to the default,
  // it would count as repeatable, and RepeatsLastEffectPass could skip the pass its step depends
  // on.
  switch (type) {
    case T::AggroOverride:
    case T::Poison:
    case T::Burn:
    case T::HealOverTime:
    case T::ReversePoison:
    case T::ReverseBurn:
    case T::UltraChargeOverTime:
    case T::Barrier:
    case T::Shield:
      return false;
    default:
      return true;
  }
}

// The value the pass applies for the effect, with the current set's amplifier.
float Share(const BattleEffect& be, float amplifier) {
  // The amplifier strengthens effects that can be purged or expelled; the others keep their input
  // value. An input of 0.3 with an amplifier of 0.5 gives 0.45.
  return be.mCanBePurgedOrExpelled ? be.mInputValue * (1.0f + amplifier) : be.mInputValue;
}

// A timed effect still counts at exactly its end time and goes once the clock is past it. Barriers
// with less than half a hitpoint left and shields without a whole layer go whatever their span.
bool Ended(const BattleEffect& effect, float now) {
  return (effect.mSpan == BattleEffectSpan::Timed && effect.mEndTime < now) ||
         (effect.mType == T::Barrier && effect.mEffectData < 0.5f) ||
         (effect.mType == T::Shield && effect.mEffectData < 1.0f);
}

// Judged by the current set, not the one being built, so a new ignore effect starts to work one
// pass after it is first applied, whatever its place in the list.
bool Ignored(const DataStructure::BattleAttributes& current, T type) {
  return (current.mIgnoreNegativeEffect && BattleHelper::Effect::IsNegative(type)) ||
         (current.mIgnorePositiveEffect && BattleHelper::Effect::IsPositive(type));
}

// Adds dt and answers whether a tick of the interval is due (at most one per frame).
bool Tick(BattleEffect& be, float dt, float interval) {
  // The remainder is kept, so the rhythm does not drift: with an interval of 1 and steps of 0.3
  // the fourth step reaches 1.2, ticks and leaves 0.2. After a long frame the surplus stays in the
  // timer and is paid out one tick per pass.
  be.mTimer += dt;
  if (!(be.mTimer > interval)) return false;
  be.mTimer -= interval;
  return true;
}

}  // namespace

void BattlePawn::FlipAttributeBuffers() {
  mAttributePingpongIndex = 1 - mAttributePingpongIndex;
  // Once the buffers have changed places, the kept record is no longer taken to describe the
  // current set. UpdateBattleEffects marks it settled again after its own flip, so a flip from
  // elsewhere forces a full pass.
  mKeptRebuild.settled = false;
  TakeMovementFactor();
}

// Keeps the movement factor and the immobile flag as plain members, taken from the set that is now
// current. They must be taken again whenever the buffers flip.
void BattlePawn::TakeMovementFactor() {
  const DataStructure::BattleAttributes& current = attributes();
  mMovementFactor = BattleFormula::CalculateDualModifier(current.mMovementSpeedUp, current.mMovementSpeedDown);
  mCannotMove = current.mCannotMove;
}

namespace {

// RepeatsLastEffectPass over the carried effects, out of line: the quick answers before
// it then need no stack frame. Generic only so that the kept record's type need not be
// named here.
template <class Kept, class Effects>
[[gnu::noinline]] bool EffectsRepeatShares(const Kept& kept, const Effects& effects,
                                           const DataStructure::BattleAttributes& current, float now) {
  // The pass worked with the amplifier of the set before it, so a changed amplifier shows up only
  // now. The shares computed with it then differ from the kept ones, and the pass runs once more
  // until both agree.
  const float amplifier = current.mEffectAmplifier;
  std::size_t count = 0;
  for (const auto& owned : effects) {
    const BattleEffect& effect = *owned;
    if (!OnlyAdds(effect.mType) || Ended(effect, now)) return false;
    if (Ignored(current, effect.mType)) continue;
    // More effects than were recorded; this also keeps the index within the filled part of the
    // array.
    if (count == kept.shareCount) return false;
    const auto& share = kept.shares[count++];
    // Values are compared by their bits, so only an exact repeat passes. The order counts too: the
    // same effects in another order lead to a full pass.
    if (share.type != effect.mType || share.value != std::bit_cast<uint32_t>(Share(effect, amplifier))) return false;
  }
  if (count != kept.shareCount) return false;
  // Written only after everything has matched. The shares can repeat while an ignored effect has
  // come or gone, so the marks still have to be brought up to date.
  for (const auto& owned : effects) owned->mIgnored = Ignored(current, owned->mType);
  return true;
}

}  // namespace

[[gnu::noinline]] bool BattlePawn::RepeatsLastEffectPass() {
  const KeptRebuild& kept = mKeptRebuild;
  if (!kept.settled || kept.challengeLevel != BattlePersistentInfo::challengeLevel() || kept.faction != Faction()) {
    return false;
  }
  // With no effects carried, the current set is right only if the last pass added no shares
  // either; otherwise one more pass must clear them out.
  if (mBattleEffects.empty()) return kept.shareCount == 0;
  return EffectsRepeatShares(kept, mBattleEffects, attributes(), BattleTime());
}

// Ends old effects, applies the rest to the spare buffers and flips. When nothing has changed it
// returns early, which is sound because barriers, shields, aggro overrides and ticking effects all
// count as not repeatable: the lists and values reset at the top then have nothing to refill them.
void BattlePawn::UpdateBattleEffects(float dt) {
  // The lists hold plain pointers to carried effects and are rebuilt from them in each pass. The
  // flag spares the clearing when nothing was added.
  if (mBarrierListsFilled) {
    mBarrierEffects.clear();
    mShieldEffects.clear();
    mBarrierListsFilled = false;
  }
  mHasBarrier = false;
  mAggroOverrideMaxPriority = 0;
  // Effects that only add, the same as last time on the same base (or none again), would
  // rebuild the current sets as they are.
  if (RepeatsLastEffectPass()) return;
  // Read before anything is written: the amplifier of the current set.
  const float amplifier = attributes().mEffectAmplifier;
  const float now = mBattleEffects.empty() ? 0.0f : BattleTime();  // read by the effects only
  nextAttributeModifier().CopyFrom(mBaseModifier);
  nextAttributes().CopyFrom(mBaseAttributes);

  KeptRebuild& kept = mKeptRebuild;
  std::size_t shares = 0;
  bool repeatable = true;
  const DataStructure::BattleAttributes& current = attributes();
  for (std::size_t i = 0; i < mBattleEffects.size();) {
    BattleEffect& effect = *mBattleEffects[i];
    if (Ended(effect, now)) {
      // The index is not advanced, because the next effect has moved into this place.
      RemoveBattleEffectAt(i);
      continue;
    }
    // An ignored effect stays on the unit and can still run out, but its step is skipped, so its
    // tick timer stands still meanwhile.
    effect.mIgnored = Ignored(current, effect.mType);
    // Taken before the step, since the effect may be destroyed during it and the reference must
    // not be read afterwards.
    const uint64_t serial = effect.mSerial;
    if (!OnlyAdds(effect.mType)) {
      repeatable = false;
    } else if (!effect.mIgnored) {
      if (shares < KeptRebuild::kShares) {
        // Recorded in list order with the same value the step applies, which is what the next
        // frame's comparison relies on.
        kept.shares[shares++] = {effect.mType, std::bit_cast<uint32_t>(Share(effect, amplifier))};
      } else {
        // The record has room for kShares entries. A unit with more of them is still handled
        // correctly, but by a full pass each frame.
        repeatable = false;
      }
    }
    if (!effect.mIgnored) UpdateApplyBattleEffect(effect, dt, amplifier);
    // A tick may kill the unit or an ability may drop effects: go on from this one's
    // place, or stay on the index when it is gone.
    if (!mAlive) {
      repeatable = false;
      break;
    }
    // Advances only if this effect still sits at its index. If it was at 2 and is gone, place 2
    // already holds the next one. If an earlier effect went, this one moved to 1 and place 2 again
    // holds one not yet handled.
    if (i < mBattleEffects.size() && mBattleEffects[i]->mSerial == serial) ++i;
  }

  RebuildEffectAttributes(nextAttributes(), nextAttributeModifier());
  FlipAttributeBuffers();
  kept.shareCount = static_cast<uint8_t>(shares);
  // Must follow the flip, which clears the mark.
  kept.settled = repeatable;
}

// Applies one effect for this frame. The interval argument is the frame's time step, not the
// effect's tick interval; those are chosen per type below.
void BattlePawn::UpdateApplyBattleEffect(DataStructure::BattleEffect& be, float interval, float amplifier) {
  const float a = Share(be, amplifier);
  DataStructure::BattleAttributes& next = nextAttributes();
  DataStructure::BattleAttributeModifier& modifier = nextAttributeModifier();
  // The two tables deal with the types that simply add. The switch gets what neither of them
  // knows.
  if (ApplyProportional(be.mType, a, modifier) || ApplyOnAttributes(be.mType, a, next)) return;

  switch (be.mType) {
    case T::AggroOverride: {
      const int32_t priority = be.mAbility ? be.mAbility->aggroOverridePriority() : 0;
      // The highest priority wins, and among equals the later effect in the list. The maximum
      // starts at 0 in each pass, so a negative priority has no effect.
      if (priority >= mAggroOverrideMaxPriority) {
        mAggroOverrideMaxPriority = priority;
        next.mAggroOverride = be.mInputValueInt;
      }
      break;
    }
    case T::Unused_0:
      modifier.mStrengthMod -= kPoisonWeakening;
      modifier.mDexterityMod -= kPoisonWeakening;
      modifier.mWisdomMod -= kPoisonWeakening;
      break;
    case T::Poison:
    case T::Burn:
      // Tick is asked first, so time goes on for an invincible unit and a tick that falls due is
      // lost, not saved for later.
      if (Tick(be, interval, overTimeDamageEffectTickInterval) && !attributes().mInvincible) {
        // Whole points, and at least 1: a share of 3.7 deals 3, one of 0.4 deals 1.
        const float n = std::max(1.0f, std::floor(a));
        be.mEffectDataWithOverflow = n;
        // Residual damage that cannot kill runs no hook: the effect stays where it is.
        be.mEffectData = ProcessResidualDamage(be.mInstigator, n, false, true);
        // A unit already down to 1 hitpoint loses nothing to this damage, and then no event is
        // sent.
        if (be.mEffectData > 0.0f) Events::Invoke<DataStructure::BattleEffect*>(EventEnum::BattleEffectOverTime, &be);
      }
      break;
    case T::HealOverTime:
    case T::ReversePoison:
    case T::ReverseBurn: {
      const float tickInterval =
          be.mType == T::HealOverTime ? overTimeHealEffectTickInterval : overTimeDamageEffectTickInterval;
      if (!Tick(be, interval, tickInterval)) break;
      // The share is a rate over time, so it is scaled by the tick interval: 10 with an interval
      // of 0.5 and a factor of 1.2 heals 6. Blocked healing still uses up the tick and passes on a
      // heal of 0.
      const float heal =
          attributes().mHealBlocked ? 0.0f : std::floor(a * tickInterval * HealFactor(*this, be.mInstigator));
      be.mEffectDataWithOverflow = heal;
      // Capped at the missing hitpoints; the uncapped heal stays in mEffectDataWithOverflow.
      const float given = std::min(attributes().mMaxHitpoints - mHitpoints, heal);
      mHitpoints += given;
      be.mEffectData = given;
      PostReceiveHeal(be);
      // The healer's bookkeeping runs ability hooks, which may drop the effect.
      const uint64_t serial = be.mSerial;
      if (be.mInstigator) be.mInstigator->PostApplyHeal(be);
      if (BattleEffect* still = FindEffect(serial)) {
        Events::Invoke<DataStructure::BattleEffect*>(EventEnum::BattleEffectOverTime, still);
      }
      break;
    }
    case T::UltraChargeOverTime:
      if (Tick(be, interval, overTimeBattleEffectTickInterval)) {
        // Rounded down on each tick, so fractions are lost rather than saved: a rate of 3 with an
        // interval of 0.5 gives 1, not 1.5.
        const float v = std::floor(a * overTimeBattleEffectTickInterval);
        be.mEffectData = v;
        be.mEffectDataWithOverflow = v;
        GainUltraCharge(v, false, false);
      }
      break;
    case T::Barrier: {
      const uint64_t serial = be.mSerial;
      if (Tick(be, interval, barrierDecayInterval) && be.mAbility) be.mAbility->DecayBarrier(be);
      if (BattleEffect* still = FindEffect(serial)) {  // the ability's hook may have dropped it
        // Barriers join in the order the effects are carried, and ApplyDamage drains them from the
        // front in that same order.
        mBarrierEffects.push_back(still);
        mBarrierListsFilled = true;
        mHasBarrier = true;
      }
      break;
    }
    case T::Shield:
      // The timer merely adds up time for a shield; no tick is taken from it.
      be.mTimer += interval;
      mShieldEffects.push_back(&be);
      mBarrierListsFilled = true;
      mHasBarrier = true;
      break;
    default:
      break;
  }
}
