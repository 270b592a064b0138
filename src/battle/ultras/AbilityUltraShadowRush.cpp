/*
 * Trigger arms a counter and a launch time, TickEvenWhenDead sends the shadows out, and Land turns
 * each arrival into damage. Two tallies, cleared at each trigger, shape that damage:
 * mHitTargetList feeds the decay and is filled after damage is dealt, while mHitTargetDic counts
 * landings for the instant kill. In a replay Trigger does nothing and shadows are launched from
 * the recorded damage instead.
 */
#include "battle/ultras/AbilityUltraShadowRush.h"

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraShadowRush::AbilityUltraShadowRush()
    : mAttack(AddParam("atk")),
      mNumber(AddParam("number")),
      mInterval(AddParam("interval")),
      mDecay(AddParam("decay")),
      mInstantDeathNumber(AddParam("instant_death_number")) {}

void AbilityUltraShadowRush::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  if (key == "range") {
    (void)NumberField(key, fields, 0);  // read, unused
  } else {
    AbilityUltra::SerializeLine(key, fields);
  }
}

void AbilityUltraShadowRush::Warmup() {
  mTrailAsset = PrepareEffect("E_ShadowRush_Trail");
  mHitAsset = PrepareEffect("E_ShadowRush_Explosion");
  mSfxAsset = PrepareSfx("SFX_ShadowRush");
  mShadows.PrepareFormSheet();
}

void AbilityUltraShadowRush::OnInit() {
  AbilityUltra::OnInit();
  mShadows.Reset();
}

void AbilityUltraShadowRush::Trigger() {
  if (BattleStatics::isReplaying()) return;
  mInEffect = true;
  mHitTargetList.clear();
  mHitTargetDic.clear();
  mCounter = RoundCount(mNumber.Evaluate(this));
  // The launch test is a strict comparison, so the first shadow leaves on the next tick that
  // advances the clock.
  mNextCastTime = mClock;
  PauseUltraChargeFromCasting(static_cast<float>(mCounter) * mInterval.Evaluate(this));
}

void AbilityUltraShadowRush::TickEvenWhenDead(float timeslice) {
  mClock += timeslice;
  const float now = mClock;
  // Shadows in flight move before the early return, so those launched last still land after
  // mInEffect has gone false.
  mShadows.Tick(now, timeslice, [this](BattlePawn* target, const glm::vec3& start) { Land(target, start); });
  if (!mInEffect || !(now > mNextCastTime)) return;
  // Counted from this tick, not from the planned time, so a long frame delays the later shadows
  // and never releases several at once.
  mNextCastTime = now + mInterval.Evaluate(this);
  if (--mCounter <= 0) mInEffect = false;
  mShadows.Launch(PickStrikeTarget(), now, mTrailAsset);
}

float AbilityUltraShadowRush::GetDecayedRate(int32_t id) const {
  return DecayFor(mHitTargetList, id, mDecay.Evaluate(this));
}

bool AbilityUltraShadowRush::GetInstantDeathRate(int32_t id) {
  // Each call adds a landing, so call it once per landing. With a threshold of 3 the first two
  // calls return false, the third and later ones true.
  const int32_t count = ++mHitTargetDic[id];
  return count >= RoundCount(mInstantDeathNumber.Evaluate(this));
}

void AbilityUltraShadowRush::Land(BattlePawn* target, const glm::vec3& start) {
  if (!mPawn || !Lives(target)) return;
  const int32_t id = target->battleInfo().mID;
  DataStructure::BattleDamageCalc& calc = DamageCalc(*target, mAttack.Evaluate(this) * GetDecayedRate(id));
  calc.mMagicDamage = false;
  calc.mContactDamage = false;
  // The boss test comes first, so landings on a boss are not counted at all.
  if (!target->isBoss() && GetInstantDeathRate(id)) {
    // Equal minimum and maximum leave no spread: a target with 500 maximum hit points faces
    // exactly 5000.
    calc.mMinAttack = 10.0f * target->attributes().mMaxHitpoints;
    calc.mMaxAttack = calc.mMinAttack;
    calc.mType |= DamageType::Fixed;
  }
  mPawn->DoDamage(calc);
  const glm::vec3 chest = PositionOf(ChestSocket(*target), *target);
  PlayEffectAtPosition(mHitAsset, chest, LookFromTo(chest, start), true, 1.5f);
  PlaySfx(mSfxAsset, 1.0f);
}

void AbilityUltraShadowRush::OnPostDealDamage(DataStructure::BattleDamage& damage) {
  RecordEffectiveHit(damage, mHitTargetList);
}

void AbilityUltraShadowRush::OnReplayDamage(DataStructure::BattleDamage& damage) {
  mShadows.Launch(damage.mTarget, mClock, mTrailAsset);
}
