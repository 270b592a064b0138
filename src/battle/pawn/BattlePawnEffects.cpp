// BattlePawn: applying battle effects (acceptance, merging and stacking, the
// instantaneous kinds), the effect queries and the heal bookkeeping.

#include <algorithm>
#include <limits>

#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleFormula.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/StrategyConfig.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/BattlePawnRecorder.h"
#include "battle/presentation/BattlePawnVisualDirector.h"
#include "core/EventEnum.h"
#include "core/MathU.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

using DataStructure::BattleEffect;
using DataStructure::BattleEffectApplier;
using Effect = BattleHelper::Effect;

// Types listed here take the one-shot branch of ApplyBattleEffect: they act at once through
// mInstantEffect and don't join mBattleEffects. A type added here needs its own case in that
// switch, or applying it changes nothing on the unit.
bool IsInstantaneous(BattleEffectType type) {
  switch (type) {
    case BattleEffectType::Heal:
    case BattleEffectType::UltraCharge:
    case BattleEffectType::Purge:
    case BattleEffectType::Expel:
    case BattleEffectType::Revive:
    case BattleEffectType::UltraChargeDecrease:
    case BattleEffectType::PurgeRandom:
    case BattleEffectType::ExpelRandom:
      return true;
    default:
      return false;
  }
}

// A heal without a healer keeps its full value, hence the neutral factor of 1.
float HealApplyFactor(const BattlePawn* healer) {
  if (!healer) return 1.0f;
  const DataStructure::BattleAttributes& current = healer->attributes();
  return BattleFormula::CalculateDualModifier(current.mHealApplyUp, current.mHealApplyDown);
}

}  // namespace

// ---- handles

BattlePawn::EffectHandle::EffectHandle(BattlePawn* pawn, uint64_t serial) : mPawn(pawn), mSerial(serial) {}

// Looks the effect up afresh by serial at each call, so a handle outlives its effect: once the
// effect is removed, or the instant record is reused under a newer serial, the result is null.
DataStructure::BattleEffect* BattlePawn::EffectHandle::Get() const {
  BattlePawn* pawn = mPawn.Get();
  return pawn && mSerial != 0 ? pawn->FindEffect(mSerial) : nullptr;
}

// Covers the carried effects and also the two records kept outside the list, since
// ApplyBattleEffect hands out handles to those as well.
DataStructure::BattleEffect* BattlePawn::FindEffect(uint64_t serial) {
  for (const auto& effect : mBattleEffects) {
    if (effect->mSerial == serial) return effect.get();
  }
  if (mPlaceholderBattleEffect && mPlaceholderBattleEffect->mSerial == serial) return mPlaceholderBattleEffect.get();
  if (mInstantEffect && mInstantEffect->mSerial == serial) return mInstantEffect.get();
  return nullptr;
}

BattlePawn::EffectHandle BattlePawn::HandleOf(const DataStructure::BattleEffect* be) {
  return be ? EffectHandle(this, be->mSerial) : EffectHandle();
}

// The list owns each effect through a unique_ptr, so its address stays put while the list grows or
// shrinks around it. The raw pointers in the barrier and shield lists depend on that.
DataStructure::BattleEffect& BattlePawn::MakeEffect(const BattleEffectApplier& ap) {
  auto effect = std::make_unique<BattleEffect>(ap);
  effect->mSerial = ++mNextEffectSerial;
  mBattleEffects.push_back(std::move(effect));
  return *mBattleEffects.back();
}

// ---- removal

void BattlePawn::RemoveBattleEffectAt(std::size_t index) {
  // The raw pointers and the visual have to go first, because the erase at the end destroys the
  // effect they refer to. The index must be below the list's size.
  BattleEffect* effect = mBattleEffects[index].get();
  std::erase(mBarrierEffects, effect);
  std::erase(mShieldEffects, effect);
  ReleaseEffectVisual(*effect);
  mBattleEffects.erase(mBattleEffects.begin() + static_cast<std::ptrdiff_t>(index));
}

void BattlePawn::ReleaseEffectVisual(DataStructure::BattleEffect& effect) {
  if (BattlePawnVisualDirector* director = mBattleVisualDirector.Get()) {
    director->RemoveBattleEffect(effect);
  } else if (GameObject* visual = effect.mVisualEffect.Get()) {
    Object::Destroy(visual);  // the director went first (the pawn's object is being torn down)
  }
}

// The pointer is compared by address and not read until a carried effect matches, so null or an
// effect of another unit removes nothing from mBattleEffects.
void BattlePawn::DeleteBattleEffect(const DataStructure::BattleEffect* be) {
  // An effect in the barrier or shield lists that is no longer carried leaves them too,
  // so that the absorption loops always get on.
  std::erase(mBarrierEffects, be);
  std::erase(mShieldEffects, be);
  for (std::size_t i = 0; i < mBattleEffects.size(); ++i) {
    if (mBattleEffects[i].get() == be) {
      RemoveBattleEffectAt(i);
      return;
    }
  }
}

// After an erase the next effect moves into place i, so i advances just when nothing was removed.
// A null abi would match the effects that have no ability, among them those ForgetInOthers has
// detached.
void BattlePawn::DeleteBattleEffectFromAbility(const BattleAbility* abi) {
  for (std::size_t i = 0; i < mBattleEffects.size();) {
    BattleEffect* effect = mBattleEffects[i].get();
    if (effect->mAbility == abi) {
      std::erase(mBarrierEffects, effect);
      std::erase(mShieldEffects, effect);
      ReleaseEffectVisual(*effect);
      mBattleEffects.erase(mBattleEffects.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// Removes from the back so that no remaining effect has to shift.
void BattlePawn::ClearBattleEffect() {
  while (!mBattleEffects.empty()) RemoveBattleEffectAt(mBattleEffects.size() - 1);
  mBarrierEffects.clear();
  mShieldEffects.clear();
  // RemoveBattleEffectAt leaves this flag alone. Were it still set, the next shield or barrier
  // would count as an additional one and PostReceiveBarrier would not run.
  mHasBarrier = false;
}

// Effects on other units hold raw pointers to this unit and its abilities. They are nulled here
// while both still exist; the effects themselves stay on their carriers.
void BattlePawn::ForgetInOthers() {
  const std::vector<BattlePawnHandle>& pawns = BattleStatics::pawns();
  for (const BattlePawnHandle& handle : pawns) {
    BattlePawn* other = handle.GetBattlePawn();
    if (!other || other == this) continue;
    other->OnPawnDespawn(this);
    for (const auto& effect : other->mBattleEffects) {
      if (effect->mInstigator == this) effect->mInstigator = nullptr;
      if (effect->mTarget == this) effect->mTarget = nullptr;
      // An effect that loses its ability this way has no hook left to refuse a purge or expel, so
      // PurgeOrExpel treats it as agreed.
      for (const auto& ability : mBattleAbilities) {
        if (effect->mAbility == ability.get()) effect->mAbility = nullptr;
      }
    }
  }
}

// ---- queries

DataStructure::BattleEffect* BattlePawn::GetFirstBattleEffectOfType(BattleEffectType type) const {
  // MakeEffect appends, so the first match is the one carried longest.
  for (const auto& effect : mBattleEffects) {
    if (effect->mType == type) return effect.get();
  }
  return nullptr;
}

DataStructure::BattleEffect* BattlePawn::GetBattleEffectOfTypeFromAbility(BattleEffectType type,
                                                                          const BattleAbility* abi) const {
  for (const auto& effect : mBattleEffects) {
    if (effect->mType == type && effect->mAbility == abi) return effect.get();
  }
  return nullptr;
}

// Timed effects and those that can't be purged or expelled are passed over, the same two
// conditions TryMergeBattleEffect sets for its general rule.
DataStructure::BattleEffect* BattlePawn::GetMergeableBattleEffectOfType(BattleEffectType type) const {
  for (const auto& effect : mBattleEffects) {
    if (effect->mType == type && effect->mSpan == BattleEffectSpan::ControlledByScript &&
        effect->mCanBePurgedOrExpelled) {
      return effect.get();
    }
  }
  return nullptr;
}

// Shields and barriers stay out of this count whatever their sign, because ApplyBattleEffect
// clears mCanBePurgedOrExpelled on them.
int32_t BattlePawn::NumNegativeBattleEffect() const {
  return static_cast<int32_t>(std::count_if(mBattleEffects.begin(), mBattleEffects.end(), [](const auto& effect) {
    return effect->mCanBePurgedOrExpelled && Effect::IsNegative(effect->mType);
  }));
}

int32_t BattlePawn::NumPositiveBattleEffect() const {
  return static_cast<int32_t>(std::count_if(mBattleEffects.begin(), mBattleEffects.end(), [](const auto& effect) {
    return effect->mCanBePurgedOrExpelled && Effect::IsPositive(effect->mType);
  }));
}

// An override wins over the type's general limit even when it is the lower of the two.
float BattlePawn::StackLimitForBattleEffect(BattleEffectType type) const {
  if (const auto found = mOverriddenStackLimits.find(type); found != mOverriddenStackLimits.end()) {
    return found->second;
  }
  return Effect::GetStackLimit(type);
}

// Keeps the highest override: 50 followed by 30 leaves 50, and a later 80 raises it to 80. There
// is no way here to lower one again.
void BattlePawn::StackLimitOverride(BattleEffectType type, float value) {
  const auto [entry, added] = mOverriddenStackLimits.emplace(type, value);
  if (!added && entry->second < value) entry->second = value;
}

// ---- application

bool BattlePawn::CanApplyBattleEffect(const BattleEffectApplier& ap) const {
  // One comparison covers both cases: a living unit refuses Revive, and a dead one refuses
  // everything except Revive.
  if (mAlive == (ap.mType == BattleEffectType::Revive)) return false;
  if (Effect::IsNonAccumulate(ap.mType)) {
    for (const auto& effect : mBattleEffects) {
      if (Effect::IsSameEffect(effect->mType, ap.mType)) return false;
    }
  }
  const DataStructure::BattleAttributes& current = attributes();
  // Blocking positive effects spares those that can't be purged or expelled, while the negative
  // block below makes no such exception.
  if (ap.mCanBePurgedOrExpelled && Effect::IsPositive(ap.mType) && current.mBlockPositiveEffect) return false;
  if (Effect::IsNegative(ap.mType) && current.mBlockNegativeEffect) return false;
  return true;
}

// Returns the carried effect that took up the new one, or null when the caller should go on and
// create or execute it. There are two separate rules, chosen by whether the applying ability has
// its own stacking rule.
DataStructure::BattleEffect* BattlePawn::TryMergeBattleEffect(const BattleEffectApplier& ap) {
  if (!Effect::IsMergeable(ap.mType)) return nullptr;
  if (ap.mAbility && ap.mAbility->specialStackRule()) {
    for (const auto& owned : mBattleEffects) {
      BattleEffect& effect = *owned;
      // Under an ability's own rule, type, ability and span must all agree, so equal effects from
      // two abilities stay apart.
      if (effect.mType != ap.mType || effect.mAbility != ap.mAbility || effect.mSpan != ap.mSpan) continue;
      if (effect.mSpan == BattleEffectSpan::Timed) {
        // The time restarts from now even when the stack is full; the value below grows just while
        // the counter is under the limit. With a limit of 3, a counter of 2 allows one more merge,
        // and later applications merely extend the time.
        effect.mEndTime = BattleTime() + ap.mDuration;
        if (!ap.mStackValueWhenTimeSpanExtended) return &effect;
      }
      if (effect.mMergeCounter < ap.mAbility->stackNumberLimit()) {
        effect.mInputValue = Effect::MergeEffectValue(ap.mType, effect.mInputValue, ap.mInputValue);
        effect.mMergeCounter += 1;
      }
      return &effect;
    }
    // Without a match the general rule below is not tried: the effect stays separate.
    return nullptr;
  }
  if (!ap.mCanBePurgedOrExpelled || ap.mSpan != BattleEffectSpan::ControlledByScript) return nullptr;
  for (const auto& owned : mBattleEffects) {
    BattleEffect& effect = *owned;
    if ((effect.mAbility && effect.mAbility->specialStackRule()) || !effect.mCanBePurgedOrExpelled ||
        effect.mType != ap.mType || effect.mSpan != BattleEffectSpan::ControlledByScript) {
      continue;
    }
    // The cap applies when merging, not to the first application: a merged value of 120 against a
    // limit of 100 is stored as 100. The counter has no limit under this rule.
    effect.mInputValue = std::min(StackLimitForBattleEffect(ap.mType),
                                  Effect::MergeEffectValue(ap.mType, effect.mInputValue, ap.mInputValue));
    effect.mMergeCounter += 1;
    return &effect;
  }
  return nullptr;
}

// Runs acceptance, ability vetoes, notices to other units, the critical roll and recording, in
// that order, then takes one of four ways: refresh a fixed duration, merge, execute at once, or
// carry a new effect. The handle is empty when the effect was refused or a hook removed it. The
// caller's applier is written to, as the critical flag and the burn value are stored in it.
BattlePawn::EffectHandle BattlePawn::ApplyBattleEffect(BattleEffectApplier& ap, bool needRecord, bool fromReplay) {
  // During a replay, an application that would be recorded is not carried out unless it comes from
  // the replay itself; otherwise it would take effect twice. The caller gets a handle to a shared
  // placeholder that is not in the carried list.
  if (BattleStatics::isReplaying() && needRecord && !fromReplay) {
    if (!mPlaceholderBattleEffect) {
      mPlaceholderBattleEffect = std::make_unique<BattleEffect>();
      mPlaceholderBattleEffect->mSerial = ++mNextEffectSerial;
    }
    return HandleOf(mPlaceholderBattleEffect.get());
  }
  if (!CanApplyBattleEffect(ap)) return {};
  // A single ability of the receiving unit can veto the effect, and then neither other units nor
  // the recorder hear of it.
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) {
    if (!mBattleAbilities[i]->OnPreApplyBattleEffect(ap)) return {};
  }
  const std::vector<BattlePawnHandle>& pawns = BattleStatics::pawns();
  for (std::size_t i = 0; i < pawns.size(); ++i) {
    BattlePawn* other = pawns[i].GetBattlePawn();
    if (other && other != this) other->OthersApplyEffect(*this, ap);
  }
  // A replayed application carries its recorded critical; the other rolls of a replay
  // leave the battle's sequence alone.
  if (!ap.mCritical && !fromReplay)
    ap.mCritical = (BattleStatics::isReplaying() ? Random::Value() : MathU::UnitRandomSeq()) < ap.mCriticalRate;
  // Recorded once the critical is settled but before the burn value is replaced, so a replay
  // computes that value again from the unit's maximum.
  if (BattlePawnRecorder* recorder = mRecorder.Get(); recorder && needRecord) recorder->ApplyBattleEffect(ap);
  // Whatever value was passed in is dropped: a unit with 2000 maximum hitpoints gets about 10.
  if (ap.mType == BattleEffectType::Burn || ap.mType == BattleEffectType::ReverseBurn) {
    ap.mInputValue = attributes().mMaxHitpoints * 0.005f;
  }

  BattleEffect* effect = nullptr;
  float fixedDuration = 0.0f;
  if (Effect::IsFixedDuration(ap.mType, fixedDuration)) {
    if (BattleEffect* held = GetFirstBattleEffectOfType(ap.mType)) {
      // Just the end time is renewed; the held effect keeps its value and instigator, and no
      // visual or event follows. The same goes for a merge.
      held->mEndTime = BattleTime() + fixedDuration;
      return HandleOf(held);
    }
    effect = &MakeEffect(ap);
    effect->mSpan = BattleEffectSpan::Timed;
    effect->mEndTime = BattleTime() + fixedDuration;
  } else if (BattleEffect* merged = TryMergeBattleEffect(ap)) {
    return HandleOf(merged);
  } else if (IsInstantaneous(ap.mType)) {
    // One reused record per unit: a nested application overwrites it but never frees it.
    if (!mInstantEffect) mInstantEffect = std::make_unique<BattleEffect>();
    *mInstantEffect = BattleEffect(ap);
    // A new serial for each use makes handles to the previous instant effect resolve to null
    // instead of to this one.
    mInstantEffect->mSerial = ++mNextEffectSerial;
    effect = mInstantEffect.get();
    BattlePawn* healer = ap.mInstigator;
    switch (ap.mType) {
      case BattleEffectType::Heal: {
        // The healer's abilities may change the applier after the record was copied from it, so
        // value and critical are read from ap and written back to the record.
        if (healer) healer->PreApplyHealCalc(ap);
        float value = ap.mInputValue;
        if (ap.mCritical) {
          effect->mCritical = true;
          // With an increase rate of 0.5, a critical heal of 200 becomes 300.
          value += value * ap.mCriticalIncreaseRate;
        }
        effect->mInputValue = value;
        const DataStructure::BattleAttributes& current = attributes();
        // A heal of 300 with a receive factor of 1.2 and an apply factor of 0.5 gives 180. The
        // result is at least 1, which is also what a blocked heal comes to.
        const float heal = current.mHealBlocked
                               ? 1.0f
                               : std::max(1.0f, value *
                                                    BattleFormula::CalculateDualModifier(current.mHealReceiveUp,
                                                                                         current.mHealReceiveDown) *
                                                    HealApplyFactor(healer));
        effect->mEffectDataWithOverflow = heal;
        // At 950 of 1000 hitpoints a heal of 180 gives 50: mEffectData holds the 50,
        // mEffectDataWithOverflow the 180.
        const float given = std::min(current.mMaxHitpoints - mHitpoints, heal);
        // Less than about one missing point counts as full health. The test also catches a
        // negative room, which occurs after Revive has set hitpoints above the maximum, so a heal
        // can't lower them.
        if (given > 0.9f) {
          mHitpoints += given;
          effect->mEffectData = given;
        } else {
          effect->mEffectData = 0.0f;
        }
        PostReceiveHeal(*effect);
        if (healer) healer->PostApplyHeal(*effect);
        break;
      }
      case BattleEffectType::UltraCharge:
        effect->mEffectDataWithOverflow = GainUltraCharge(effect->mInputValue, false, false);
        break;
      case BattleEffectType::UltraChargeDecrease:
        effect->mEffectDataWithOverflow = DecreaseUltraCharge(effect->mInputValue);
        break;
      case BattleEffectType::Purge:
        PurgeOrExpel(*effect, true);
        break;
      case BattleEffectType::Expel:
        PurgeOrExpel(*effect, false);
        break;
      case BattleEffectType::PurgeRandom:
        PurgeOrExpelRandom(*effect, true);
        break;
      case BattleEffectType::ExpelRandom:
        PurgeOrExpelRandom(*effect, false);
        break;
      case BattleEffectType::Revive:
        Revive(*effect);
        break;
      default:
        break;
    }
  } else {
    effect = &MakeEffect(ap);
    if (effect->mSpan == BattleEffectSpan::Timed) effect->mEndTime = BattleTime() + effect->mDuration;
    const bool shield = ap.mType == BattleEffectType::Shield;
    const bool barrier = ap.mType == BattleEffectType::Barrier;
    if (shield) {
      effect->mCanBePurgedOrExpelled = false;
      effect->mEffectData = 1.0f;
    } else if (barrier) {
      // A modifier of 0.25 turns a barrier of 400 into 500, and one below -1 gives 0 rather than a
      // negative amount.
      effect->mInputValue *= std::max(0.0f, 1.0f + attributeModifier().mBarrierHealthMod);
      effect->mEffectData = effect->mInputValue;
      effect->mCanBePurgedOrExpelled = false;
    }
    if (shield || barrier) {
      const bool hadBarrier = mHasBarrier;
      mHasBarrier = true;
      // It protects from now on: a hit later in this frame finds it in its list, before
      // the next effect pass rebuilds the lists from the carried effects.
      (shield ? mShieldEffects : mBarrierEffects).push_back(effect);
      mBarrierListsFilled = true;
      // The hooks may apply further effects: the effect is reached again by its handle.
      const EffectHandle handle = HandleOf(effect);
      // Runs just for the first protection; another shield or barrier on top of it doesn't trigger
      // the hooks again.
      if (!hadBarrier) PostReceiveBarrier(*effect);
      effect = handle.Get();
      // A hook took the effect away, so neither the visuals nor the event may see it.
      if (!effect) return {};
    }
  }
  if (BattlePawnVisualDirector* director = mBattleVisualDirector.Get()) director->ApplyBattleEffect(*effect);
  Events::Invoke<DataStructure::BattleEffect*>(EventEnum::BattleEffect, effect);
  return HandleOf(effect);
}

// With negative set it removes negative effects, otherwise positive ones, and asks the ability
// behind each. An ability that refuses keeps its effect, which still counts in the instigator's
// total.
void BattlePawn::PurgeOrExpel(DataStructure::BattleEffect& be, bool negative) {
  int32_t count = 0;
  for (std::size_t i = 0; i < mBattleEffects.size();) {
    BattleEffect& effect = *mBattleEffects[i];
    const bool matches = negative ? Effect::IsNegative(effect.mType) : Effect::IsPositive(effect.mType);
    if (!effect.mCanBePurgedOrExpelled || !matches) {
      ++i;
      continue;
    }
    ++count;
    const uint64_t serial = effect.mSerial;
    const bool agreed = !effect.mAbility || (negative ? effect.mAbility->OnPurgeNegativeBattleEffect(effect)
                                                      : effect.mAbility->OnExpelPositiveBattleEffect(effect));
    // The hook may have changed the list: find the effect again by its serial.
    std::size_t at = 0;
    while (at < mBattleEffects.size() && mBattleEffects[at]->mSerial != serial) ++at;
    if (at == mBattleEffects.size()) continue;  // gone already; i is the next one's place
    // Example: the effect stood at 2 and its hook removed the one at 0, so it is now at 1. After
    // removal i becomes 1, the place of the next effect; had the ability refused, i would be 2.
    if (agreed) {
      RemoveBattleEffectAt(at);
      i = at;
    } else {
      i = at + 1;
    }
  }
  if (BattlePawn* instigator = be.mInstigator) {
    (negative ? instigator->mStats.mTotalPurge : instigator->mStats.mTotalExpel) += count;
  }
}

// Handles at most one effect, and ends after the first eligible pick even if its ability refuses.
void BattlePawn::PurgeOrExpelRandom(DataStructure::BattleEffect& be, bool negative) {
  std::vector<BattleEffect*> candidates;
  for (const auto& effect : mBattleEffects) {
    if (negative ? Effect::IsNegative(effect->mType) : Effect::IsPositive(effect->mType)) {
      candidates.push_back(effect.get());
    }
  }
  while (!candidates.empty()) {
    // On the battle's sequence, so that a seeded battle (and its replay) repeats.
    const auto pick = static_cast<std::size_t>(MathU::RangeRandomSeq(0, static_cast<int32_t>(candidates.size())));
    BattleEffect* effect = candidates[pick];
    // Such a candidate costs a draw before it is dropped. Filtering it out while collecting would
    // shift the sequence for all later rolls.
    if (!effect->mCanBePurgedOrExpelled) {
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
      continue;
    }
    const uint64_t serial = effect->mSerial;
    const bool agreed = !effect->mAbility || (negative ? effect->mAbility->OnPurgeNegativeBattleEffect(*effect)
                                                       : effect->mAbility->OnExpelPositiveBattleEffect(*effect));
    if (agreed) {
      // The hook may already have removed the effect, so the old pointer is not used again before
      // the serial is found.
      if (BattleEffect* still = FindEffect(serial)) DeleteBattleEffect(still);
    }
    if (BattlePawn* instigator = be.mInstigator) {
      (negative ? instigator->mStats.mTotalPurge : instigator->mStats.mTotalExpel) += 1;
    }
    return;
  }
}

void BattlePawn::Revive(DataStructure::BattleEffect& be) {
  // Must come before RosterChanged: the lists rebuilt for the new roster version take in just
  // units with mAlive set.
  mAlive = true;
  BattleStatics::RosterChanged();
  // A dead unit may have its updates suspended; without this it would come back without running
  // its frames.
  EndDeadRestWithController();
  mReviving = false;
  mHasBarrier = false;
  mHitpoints = be.mInputValue;  // not clamped to the maximum
  ShowModel();
  Log::Info("rev trigger");
  if (auto* collider = gameObject().GetComponent<Collider>()) collider->SetEnabled(true);
  // Init finishes for all abilities before the first PostInit, so a PostInit can build on what the
  // others have set up.
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->Init();
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->PostInit();
  CreateVisualInterfaces();
}

// ---- heal bookkeeping

void BattlePawn::PreApplyHealCalc(DataStructure::BattleEffectApplier& ap) {
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->OnPreApplyHealCalc(ap);
}

void BattlePawn::PostReceiveHeal(const DataStructure::BattleEffect& be) {
  if (be.mInstigator == be.mTarget) {
    mStats.mTotalSelfHeal += be.mEffectData;
  } else {
    mStats.mTotalReceiveHeal += be.mEffectData;
  }
}

// Runs on the healer, after the receiver has booked the heal. Healing itself adds nothing to the
// healer's total, but can still draw aggro.
void BattlePawn::PostApplyHeal(DataStructure::BattleEffect& be) {
  if (be.mType == BattleEffectType::Heal) {
    for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->OnPostApplyHeal(be);
  }
  if (be.mTarget != this) mStats.mTotalApplyHeal += be.mEffectData;
  // Aggro comes from living units that are not PvE pawns themselves, and just in real combat.
  if (!BattleStatics::inRealCombat() || !mAlive || isPvEPawn()) return;
  // One shared object serves each call, so all four fields are set again for each monster.
  DataStructure::BattleAggroOffset& ao = BattleStatics::reusableAggroOffset();
  for (std::size_t i = 0; i < mEnemyListCache.size(); ++i) {
    BattlePawn* monster = mEnemyListCache[i];
    if (!monster || !monster->isPvEPawn()) continue;
    ao.mSource = BattleAggroSource::Heal;
    ao.mInstigator = this;
    ao.mTarget = monster;
    // Uses the hitpoints really given, not the overflow: 50 given against an aggro level of 5 adds
    // 10. A heal on a full unit gives 0.
    ao.mOffset = be.mEffectData / monster->aggroLevel();
    monster->ApplyAggroOffset(ao);
  }
}

void BattlePawn::PostReceiveBarrier(DataStructure::BattleEffect& be) {
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->OnPostReceiveBarrier(be);
}

// Here this unit is the observer and pawn the receiver. The call comes before the critical roll
// and before the effect exists.
void BattlePawn::OthersApplyEffect(BattlePawn& pawn, DataStructure::BattleEffectApplier& ap) {
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->OnPawnPostApplyBattleEffect(pawn, ap);
}
