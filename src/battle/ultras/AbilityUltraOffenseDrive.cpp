/*
 * Puts the caster in a timed state that changes the hits of its other abilities. Trigger places
 * the buffs on the caster and stores the battle time at which the state ends. The two damage hooks
 * ask Driving, which compares clocks and does not look for the buffs: the one before the damage
 * alters the hit, the one after it places the stun.
 */
#include "battle/ultras/AbilityUltraOffenseDrive.h"

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/abilities/AbilityNamedOnHit.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"
#include "core/EnumFlags.h"
#include "tables/PawnTable.h"

AbilityUltraOffenseDrive::AbilityUltraOffenseDrive()
    : AbilityUltraDrive({0.05f, 0.8f, 0.6f, true}, "E_Offense_Drive", "SFX_OffenseDrive"),
      mAttackBuff(AddParam("atk")),
      mSpeedBuff(AddParam("speed")),
      mDuration(AddParam("duration")) {}

void AbilityUltraOffenseDrive::Trigger() {
  if (!mPawn) return;
  // Evaluated once, so that the buffs, the aura's timer, the charge pause and the end time all use
  // the same length.
  const float duration = mDuration.Evaluate(this);
  using Applier = AbilityUltraSupportApplier;
  (void)Applier::Timed(BattleEffectType::AttackUp, duration, mAttackBuff.Evaluate(this), false)
      .ApplyTo(*this, *mPawn, *mPawn);
  (void)Applier::Timed(BattleEffectType::IgnoreNegative, duration, 0.0f, false).ApplyTo(*this, *mPawn, *mPawn);
  (void)Applier::Timed(BattleEffectType::BlockNegative, duration, 0.0f, false).ApplyTo(*this, *mPawn, *mPawn);
  (void)Applier::Timed(BattleEffectType::AutoAttackSpeedUp, duration, mSpeedBuff.Evaluate(this), false)
      .ApplyTo(*this, *mPawn, *mPawn);
  AddTimer(duration > 0.0f ? duration : 0.0f, [this] { RemoveVisualEffect(); });
  const PawnTable::Data* row = mPawn->heroData();
  // The pause outlasts the drive by one base attack interval: 8 s with an interval of 1.5 s pauses
  // for 9.5 s. Without a hero row nothing is added.
  PauseUltraChargeFromCasting(duration + (row ? row->mAtkBaseInterval : 0.0f));
  // An absolute time, so a new cast simply overwrites it: cast at 20 s for 8 s, the state ends at
  // 28 s.
  mEffectEndTime = AbilityUltraSupportApplier::BattleTime() + duration;
}

// The comparison is strict, so the state is already over at the end time itself. The initial end
// time of 0 keeps it off before the first cast.
bool AbilityUltraOffenseDrive::Driving() const { return AbilityUltraSupportApplier::BattleTime() < mEffectEndTime; }

void AbilityUltraOffenseDrive::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  // Adds the flag and keeps the type bits already set.
  if (Driving()) calc.mType |= DamageType::Undodgeable;
}

void AbilityUltraOffenseDrive::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !Driving() || !damage.mTarget) return;
  // The caster's first Overpower passive, when it has one, is credited with the stun,
  // so that its extra damage applies to the targets stunned here; else this ultra is,
  // so the replay keyframe always names an ability.
  BattleAbility* credited = mPawn->GetBattleAbility<AbilityOverpower>();
  if (!credited) credited = this;
  AbilityUltraSupportApplier stun{BattleEffectType::Stun, BattleEffectSpan::ControlledByScript, 0.0f, 0.0f, true};
  (void)stun.Place(credited, *mPawn, *damage.mTarget);
}
