/*
 * Lets a unit's passives answer the hits and heals that its other abilities land: a hook filters
 * the event, draws a chance where the passive has one, then acts at once or queues the action for
 * later. The filters come before the draw, so an event that does not qualify takes no number from
 * the battle sequence. Delayed work carries along what it needs, such as an amount, a point or a
 * Ref to the target, and where a unit may have died meanwhile that is tested again when the work
 * runs.
 */
#include "battle/abilities/AbilityNamedOnHit.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/NamedPassiveVisuals.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/abilities/PassiveFollowUp.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EnumFlags.h"
#include "core/MathU.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "platform/AudioClip.h"
#include "tables/GearTable.h"
#include "tables/WeaponType.h"

namespace {

using NamedPassiveVisuals::ChestPoint;
using NamedPassiveVisuals::GroundPoint;

// Damage that carries no ability fails this test, so callers need no null check of their own.
bool ByAutoAbility(const DataStructure::BattleDamage& damage) {
  return damage.mAbility && BattleHelper::IsAutoAbility(damage.mAbility->type());
}

// A chance drawn on the battle sequence: true below `odds`.
bool Draw(float odds) { return MathU::UnitRandomSeq() < odds; }

// Keeps the rounded amount from falling below 1: 0.1 * 3 = 0.3 rounds to 0 and still comes out as
// 1.
float AtLeastOne(float value) { return std::max(1.0f, static_cast<float>(PassiveEffect::HalfEven(value))); }

}  // namespace

// ---- 4028

AbilityOverpower::AbilityOverpower() : mOdds(AddParam("odds")), mExtraDamageUp(AddParam("ex_dmg_up")) {}

// The stun is applied after the damage, so the hit that first stuns a target gains nothing from
// it; the bonus starts with the next hit, in OnPreDealDamageOtherAbility.
void AbilityOverpower::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !damage.mTarget || !ByAutoAbility(damage) || !BattleHelper::IsEffectiveDamage(damage)) return;
  if (!Draw(mOdds.Evaluate(this))) return;
  // The battle core gives a stun its fixed length and renews a stun already there.
  (void)PassiveEffect::Apply(*this, *mPawn, *damage.mTarget, BattleEffectType::Stun,
                             BattleEffectSpan::ControlledByScript, 0.0f, false, true);
}

// The lookup asks for a stun from this very ability object, so a stun from another source gives no
// bonus. The hit need not come from an auto ability here. With "ex_dmg_up" at 0.25, 200 damage
// becomes 200 * 1.25 = 250.
void AbilityOverpower::OnPreDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  BattlePawn* target = damage.mTarget;
  if (!target || !target->alive() || !target->GetBattleEffectOfTypeFromAbility(BattleEffectType::Stun, this)) return;
  damage.mNumber *= 1.0f + mExtraDamageUp.Evaluate(this);
}

// ---- 4037

AbilityWallOff::AbilityWallOff() : mDelay(AddParam("delay")), mRatio(AddParam("ratio")), mOdds(AddParam("odds")) {}

void AbilityWallOff::Warmup() { (void)NamedPassiveVisuals::PrepareOnce(mEffectAssetPath, "effects", "E_Leech"); }

void AbilityWallOff::OnInit() { Warmup(); }

void AbilityWallOff::OnPostApplyHeal(DataStructure::BattleEffect& effect) {
  // Ticks of a heal over time reach this hook too; only instant heals count.
  if (effect.mType != BattleEffectType::Heal || !effect.mAbility || !effect.mTarget ||
      !BattleHelper::IsAutoAbility(effect.mAbility->type()))
    return;
  if (!Draw(mOdds.Evaluate(this))) return;
  ApplyHeal(*effect.mTarget, AtLeastOne(mRatio.Evaluate(this) * effect.mEffectDataWithOverflow));
}

// Uses the same odds, ratio and delay as the heal hook. Damage of 1 or less is ignored. At a ratio
// of 0.1 a hit of 80 heals 8, while a hit of 4 gives 0.4 and is lifted to 1.
void AbilityWallOff::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!damage.mTarget || !ByAutoAbility(damage) || !(damage.mNumber > 1.0f)) return;
  if (!Draw(mOdds.Evaluate(this))) return;
  ApplyHeal(*damage.mTarget, AtLeastOne(mRatio.Evaluate(this) * damage.mNumber));
}

// The source is used for the visual alone; the one healed is the owner. The amount is fixed at the
// hit, and the path effect plays without waiting for the delayed heal.
void AbilityWallOff::ApplyHeal(const BattlePawn& source, float amount) {
  if (!mPawn) return;
  BattlePawn* pawn = mPawn;
  // The callback holds raw pointers. That works because a follow-up runs only while the unit it
  // was added to exists, and the ability lives as long as its unit.
  PassiveFollowUp::Add(*pawn, mDelay.Evaluate(this),
                       [this, pawn, amount] { PassiveEffect::SelfHeal(*this, *pawn, amount, true); });
  const glm::vec3 from = ChestPoint(source);
  const glm::vec3 to = ChestPoint(*mPawn);
  GameObject* effect = PlayEffectAtPosition(mEffectAssetPath, to, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true, 1.5f);
  for (int i = 0; effect && i < effect->childCount(); ++i) NamedPassiveVisuals::LayPath(effect->GetChild(i), from, to);
}

// ---- 4041

AbilityChargeSteal::AbilityChargeSteal() : mMaxSteal(AddParam("max")), mDelay(AddParam("delay")) {}

void AbilityChargeSteal::Warmup() { (void)NamedPassiveVisuals::PrepareOnce(mVfxAsset, "effects", "E_ChargeSteal"); }

void AbilityChargeSteal::OnInit() { Warmup(); }

void AbilityChargeSteal::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!damage.mTarget || !ByAutoAbility(damage) || !BattleHelper::IsEffectiveDamage(damage) || damage.mIsFinalBlow)
    return;
  // The target may cease to exist before the delay is over, so it travels as a Ref and ApplyEffect
  // looks it up again.
  SetupDelayedEvent(mDelay.Evaluate(this), [this, target = Ref<BattlePawn>(damage.mTarget)] { ApplyEffect(target); });
}

void AbilityChargeSteal::ApplyEffect(const Ref<BattlePawn>& target) {
  BattlePawn* victim = target.Get();
  if (!mPawn || !victim || !victim->alive()) return;
  // Read once, before either effect is applied, so gain and loss use the same number: a victim
  // with 30 charge and a "max" of 50 give 30 for both. An amount of 0.1 or less moves nothing.
  const float amount = std::min(victim->ultraCharge(), mMaxSteal.Evaluate(this));
  if (!(amount > 0.1f)) return;
  DataStructure::BattleEffectApplier& gain = PassiveEffect::Fill(*this, *mPawn, *mPawn, BattleEffectType::UltraCharge,
                                                                 BattleEffectSpan::Instantaneous, amount, false);
  gain.mNoVisualEffect = true;
  (void)mPawn->ApplyBattleEffect(gain, false, false);
  (void)PassiveEffect::Apply(*this, *mPawn, *victim, BattleEffectType::UltraChargeDecrease,
                             BattleEffectSpan::Instantaneous, amount, false, false);
  const glm::vec3 to = ChestPoint(*mPawn);
  // One effect object serves repeated steals and is laid anew between the two units; another is
  // made only when the Ref is empty.
  if (!mEffect.Get()) mEffect = PlayEffectAtPosition(mVfxAsset, to, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false, 0.0f);
  NamedPassiveVisuals::LayPath(mEffect.Get(), ChestPoint(*victim), to);
}

// ---- 4048

AbilityDisarm::AbilityDisarm()
    : mBlockRateDownBow(AddParam("debuff_bow")), mBlockRateDownDagger(AddParam("debuff_dagger")) {}

// Looks at the weapon held when it is called. A unit without a weapon, or without weapon data,
// gets the dagger value, as does one with any weapon other than a bow.
float AbilityDisarm::debuffPerHit() const {
  const Wrapper::Gear* weapon = mPawn ? mPawn->weapon() : nullptr;
  const bool bow = weapon && weapon->data() && weapon->data()->mSubType == static_cast<int32_t>(WeaponType::Bow);
  return (bow ? mBlockRateDownBow : mBlockRateDownDagger).Evaluate(this);
}

// Does not ask for an auto ability: a blocked hit of another kind counts too, unless it is flagged
// insignificant.
void AbilityDisarm::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !damage.mTarget || !HasFlag(damage.mDamageFlag, DamageFlag::Blocked) ||
      HasFlag(damage.mType, DamageType::Insignificant))
    return;
  (void)PassiveEffect::Apply(*this, *mPawn, *damage.mTarget, BattleEffectType::BlockRateDown,
                             BattleEffectSpan::ControlledByScript, debuffPerHit(), true, false);
}

// ---- 4049

AbilityRuneSmash::AbilityRuneSmash()
    : mRange(AddParam("range")),
      mBaseOdds(AddParam("odds")),
      mBaseAtk(AddParam("atk")),
      mOddsBonus(AddParam("odds_bonus")),
      mAtkBonus(AddParam("atk_bonus")) {}

void AbilityRuneSmash::Warmup() {
  (void)NamedPassiveVisuals::PrepareOnce(mEffectAsset, "effects", "E_Trait_Reina");
  if (!mSfxAsset) mSfxAsset = ABM::Prepare<AudioClip>("audio/sfx/battle", "SFX_RuneSmash");
}

void AbilityRuneSmash::OnInit() {
  Warmup();
  CheckSuit();
}

// Called from OnInit, so the flags tell which suits were worn then. Both can be set at once, and
// the two bonuses are independent.
void AbilityRuneSmash::CheckSuit() {
  const Wrapper::Pawn* hero = mPawn ? mPawn->wrapper() : nullptr;
  if (!hero) return;
  for (const auto& suit : PawnHelper::GetListOfSuit(*hero, mPawn->listOfGears())) {
    if (!suit) continue;
    if (suit->kind() == OddsSuitKind) mOddsSuitEquipped = true;
    if (suit->kind() == AtkSuitKind) mAtkSuitEquipped = true;
  }
}

int32_t AbilityRuneSmash::LimitBreakLevel() const {
  const Wrapper::Pawn* hero = mPawn ? mPawn->wrapper() : nullptr;
  return hero ? hero->limitBreakLevel() : 0;
}

// The parts add up: with the odds suit, base odds of 0.1 and limit break 3 at 0.02 per level, the
// chance is 0.05 + 0.1 + 0.06 = 0.21.
float AbilityRuneSmash::GetActivateOdds() const {
  return (mOddsSuitEquipped ? SuitOddsBonus : 0.0f) + mBaseOdds.Evaluate(this) +
         static_cast<float>(LimitBreakLevel()) * mOddsBonus.Evaluate(this);
}

float AbilityRuneSmash::GetAttackRatio() const {
  return (mAtkSuitEquipped ? SuitAtkBonus : 0.0f) + mBaseAtk.Evaluate(this) +
         static_cast<float>(LimitBreakLevel()) * mAtkBonus.Evaluate(this);
}

void AbilityRuneSmash::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !damage.mTarget || !ByAutoAbility(damage) || !BattleHelper::IsEffectiveDamage(damage)) return;
  if (!Draw(GetActivateOdds())) return;
  // The point is taken at the moment of the hit and stays fixed for the 0.2 s: enemies who leave
  // it in time escape, and others who step in are hit.
  const glm::vec3 point = GroundPoint(*damage.mTarget);
  PlayEffectAt(point);
  SetupDelayedEvent(0.2f, [this, point] { ApplyDamage(point); });
  PlaySfx(mSfxAsset, 1.0f);
}

void AbilityRuneSmash::PlayEffectAt(const glm::vec3& point) {
  GameObject* effect = PlayEffectAtPosition(mEffectAsset, point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true, 1.5f);
  // A range of 6 scales the effect to 6 / 4 = 1.5.
  const float scale = mRange.Evaluate(this) / mEffectBaseRange;
  if (effect) effect->transform().SetLocalScale(glm::vec3(scale));
}

void AbilityRuneSmash::ApplyDamage(const glm::vec3& point) {
  if (!mPawn) return;
  const float range = mRange.Evaluate(this);
  const float ratio = GetAttackRatio();
  // A copy: the hits below may change the unit's lists.
  const BattlePawn::PawnList enemies = mPawn->enemies();
  for (BattlePawn* enemy : enemies) {
    // Tested inside the loop because an earlier hit may have killed a unit that is still in the
    // copied list.
    if (!enemy || !enemy->alive()) continue;
    const PawnModelLayout* model = enemy->modelLayout();
    // The enemy's own radius extends the reach: with range 4 and radius 0.5 it is hit up to a
    // distance of 4.5.
    const float reach = range + (model ? model->radius() : 0.0f);
    if (glm::distance(enemy->position(), point) > reach) continue;
    DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, ratio);
    calc.mTarget = enemy;
    calc.mAbility = this;
    calc.mContactDamage = false;
    calc.mMagicDamage = true;
    mPawn->DoDamage(calc);
  }
}

void AbilityRuneSmash::OnReplayDamage(DataStructure::BattleDamage& damage) {
  const float now = PassiveEffect::BattleTime();
  if (!mPawn || now - mLastTriggerTimeInReplay < mReplayTriggerMinGap) return;
  BattlePawn* at = PassiveEffect::TargetOpponentOf(*mPawn);
  if (!at) at = damage.mTarget;
  if (!at) return;
  PlayEffectAt(GroundPoint(*at));
  mLastTriggerTimeInReplay = now;
}
