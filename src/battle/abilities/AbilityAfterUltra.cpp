/*
 * Answers the end of the unit's own ultra with a delayed effect or strike. OnUltraTriggerComplete
 * hands a callback to PassiveFollowUp, and the callback tests its state again because the battle
 * moves on during the delay. The two effect passives go through PassiveEffect::Apply, while the
 * strikers share Strike, which fills a reused damage calculation. The two pillar passives schedule
 * nothing during a replay; there they show their effect from OnReplayDamage, at the target named
 * by the damage.
 */
#include "battle/abilities/AbilityAfterUltra.h"

#include <algorithm>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/abilities/PassiveFollowUp.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/MathU.h"
#include "platform/TemplateAsset.h"
#include "platform/TextParse.h"
#include "platform/Transform.h"

namespace {

// Where an effect at the unit's feet goes: its ground socket, else its position.
glm::vec3 GroundOf(const BattlePawn& pawn) {
  PawnModelLayout* model = pawn.modelLayout();
  GameObject* ground = model ? model->groundSocket() : nullptr;
  return ground ? ground->transform().position() : pawn.position();
}

}  // namespace

// ---- 3023

AbilityAfterUltraApplyEffectToAllAlly::AbilityAfterUltraApplyEffectToAllAlly()
    : mValue(AddParam("value")), mDelay(AddParam("delay")) {}

void AbilityAfterUltraApplyEffectToAllAlly::OnUltraTriggerComplete(BattleAbility& /*ultra*/) {
  if (!mPawn) return;
  PassiveFollowUp::Add(*mPawn, mDelay.Evaluate(this), [this] { Trigger(); });
}

void AbilityAfterUltraApplyEffectToAllAlly::Trigger() {
  if (!mPawn || !mData) return;
  const BattleEffectType type = mData->mEffectType;
  // The effects' hooks may change the list: walk a copy.
  const BattlePawn::PawnList team = mPawn->teamList();
  for (BattlePawn* member : team) {
    if (!member) continue;
    float value = mValue.Evaluate(this);
    if (type == BattleEffectType::Barrier) {
      const DataStructure::BattleAttributes& attributes = mPawn->attributes();
      // The draw uses the caster's attack, not the member's, and is made afresh for each member:
      // value 0.5 with a draw of 150 gives a barrier of 75, while the next ally may get another
      // size.
      value *= MathU::RangeRandomSeq(attributes.mMinAttack, attributes.mMaxAttack);
    }
    (void)PassiveEffect::Apply(*this, *mPawn, *member, type, BattleEffectSpan::ControlledByScript, value, true, true);
  }
}

// ---- 3024

AbilityAfterUltraApplyEffectToSelf::AbilityAfterUltraApplyEffectToSelf()
    : mValue(AddParam("value")), mDelay(AddParam("delay")) {}

void AbilityAfterUltraApplyEffectToSelf::Warmup() {
  // OnInit calls this too, so a second Warmup keeps a request already held.
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_Buff");
}

void AbilityAfterUltraApplyEffectToSelf::OnUltraTriggerComplete(BattleAbility& /*ultra*/) {
  if (!mPawn) return;
  PassiveFollowUp::Add(*mPawn, mDelay.Evaluate(this), [this] { Trigger(); });
}

void AbilityAfterUltraApplyEffectToSelf::Trigger() {
  // Life is tested now, not when the ultra ended, so a unit that dies during the delay gets
  // neither effect nor visual.
  if (!mPawn || !mData || !mPawn->alive()) return;
  (void)PassiveEffect::Apply(*this, *mPawn, *mPawn, mData->mEffectType, BattleEffectSpan::ControlledByScript,
                             mValue.Evaluate(this), true, false);
  PawnModelLayout* model = mPawn->modelLayout();
  // Unlike GroundOf, there is no fallback to the unit's position: without a ground socket the
  // visual is skipped, though the effect has already been passed to Apply.
  if (GameObject* ground = model ? model->groundSocket() : nullptr) {
    (void)PlayEffectAtPosition(mEffectAsset, ground->transform().position(), ground->transform().rotation(), true,
                               1.5f);
  }
}

// ---- the strikers

void AbilityAfterUltraStrike::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  if (key == "magic") {
    int32_t value = 0;
    // An empty, unparsable, zero or negative value turns magic off, and a later magic line
    // replaces an earlier one.
    mDealMagicDamage = !fields.empty() && TextParse::TryParseInt32(fields.front(), value) && value > 0;
    return;
  }
  BattleAbility::SerializeLine(key, fields);
}

void AbilityAfterUltraStrike::Strike(BattlePawn& target, Formula& atk) {
  if (!mPawn) return;
  // The calculation object is shared and reused, so it is filled and spent within this call and
  // must not be kept for later.
  DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, atk.Evaluate(this));
  calc.mTarget = &target;
  calc.mAbility = this;
  calc.mContactDamage = false;
  calc.mMagicDamage = mDealMagicDamage;
  mPawn->DoDamage(calc);
}

void AbilityAfterUltraStrike::ShowAt(const std::shared_ptr<ABM::Request>& asset, const BattlePawn& pawn) const {
  (void)PlayEffectAtPosition(asset, GroundOf(pawn), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true, 2.0f);
}

// ---- 3025

AbilityAfterUltraMeteor::AbilityAfterUltraMeteor()
    : mRadius(AddParam("radius")), mAtk(AddParam("atk")), mDelay(AddParam("delay")) {}

void AbilityAfterUltraMeteor::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_Meteor_1");
}

void AbilityAfterUltraMeteor::OnUltraTriggerComplete(BattleAbility& /*ultra*/) {
  if (!mPawn) return;
  const BattlePawn* opponent = PassiveEffect::TargetOpponentOf(*mPawn);
  if (!opponent) return;
  // The blast point is fixed here, so an opponent that moves away during the delay can escape it.
  mTargetLocation = GroundOf(*opponent);
  PassiveFollowUp::Add(*mPawn, mDelay.Evaluate(this), [this] { Setoff(); });
}

void AbilityAfterUltraMeteor::Setoff() {
  if (!mPawn) return;
  (void)PlayEffectAtPosition(mEffectAsset, mTargetLocation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true, 2.0f);
  const float radius = mRadius.Evaluate(this);
  // A copy, so that a strike which changes the enemy list cannot disturb the walk.
  const BattlePawn::PawnList enemies = mPawn->enemies();
  for (BattlePawn* enemy : enemies) {
    if (!enemy) continue;
    const glm::vec3 d = enemy->position() - mTargetLocation;
    // Compares squared lengths and includes the edge: with radius 3, an offset of (2, 0, 2) gives
    // 8 against 9 and is hit. Height counts as well.
    if (d.x * d.x + d.y * d.y + d.z * d.z <= radius * radius) Strike(*enemy, mAtk);
  }
}

// ---- 3026

AbilityAfterUltraIcePillar::AbilityAfterUltraIcePillar() : mAtk(AddParam("atk")), mDelay(AddParam("delay")) {}

void AbilityAfterUltraIcePillar::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_Frostbite");
}

void AbilityAfterUltraIcePillar::OnUltraTriggerComplete(BattleAbility& /*ultra*/) {
  if (!mPawn || BattleStatics::isReplaying()) return;
  PassiveFollowUp::Add(*mPawn, mDelay.Evaluate(this), [this] { Setoff(); });
}

void AbilityAfterUltraIcePillar::Setoff() {
  if (!mPawn) return;
  const BattlePawn::PawnList& enemies = mPawn->enemies();
  // Must come before the clamp, whose upper bound would be -1 with no enemies.
  if (enemies.empty()) return;
  const auto count = static_cast<int32_t>(enemies.size());
  // Clamping keeps the index valid even if the draw returns count itself: with 3 enemies, 3
  // becomes 2.
  BattlePawn* target = enemies[static_cast<std::size_t>(std::clamp(MathU::RangeRandomSeq(0, count), 0, count - 1))];
  if (!target) return;
  Strike(*target, mAtk);
  ShowAt(mEffectAsset, *target);
}

void AbilityAfterUltraIcePillar::OnReplayDamage(DataStructure::BattleDamage& damage) {
  if (damage.mTarget) ShowAt(mEffectAsset, *damage.mTarget);
}

// ---- 3027

AbilityAfterUltraStonePillar::AbilityAfterUltraStonePillar()
    : mNumber(AddParam("number")), mAtk(AddParam("atk")), mDelay(AddParam("delay")), mInterval(AddParam("interval")) {}

void AbilityAfterUltraStonePillar::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_Stone_Pillar");
}

void AbilityAfterUltraStonePillar::OnUltraTriggerComplete(BattleAbility& /*ultra*/) {
  if (!mPawn || BattleStatics::isReplaying()) return;
  // A new volley may again strike enemies hit by an earlier one.
  mTargeted.clear();
  mCounter = PassiveEffect::HalfEven(mNumber.Evaluate(this));
  if (mCounter > 0) PassiveFollowUp::Add(*mPawn, mDelay.Evaluate(this), [this] { Setoff(); });
}

void AbilityAfterUltraStonePillar::Setoff() {
  if (!mPawn) return;
  mCandidates.clear();
  for (BattlePawn* enemy : mPawn->enemies()) {
    // Compares battle ids, so enemies that leave between strikes are never reached through a
    // stored pointer.
    if (enemy && std::find(mTargeted.begin(), mTargeted.end(), enemy->battleInfo().mID) == mTargeted.end())
      mCandidates.push_back(enemy);
  }
  if (!mCandidates.empty()) {
    const auto count = static_cast<int32_t>(mCandidates.size());
    BattlePawn* target =
        mCandidates[static_cast<std::size_t>(std::clamp(MathU::RangeRandomSeq(0, count), 0, count - 1))];
    mTargeted.push_back(target->battleInfo().mID);
    Strike(*target, mAtk);
    ShowAt(mEffectAsset, *target);
  }
  // The count drops even when no candidate is left: number 3 against two enemies gives two strikes
  // and one idle turn. Later turns wait for the interval, not the delay.
  if (--mCounter > 0) SetupDelayedEvent(mInterval.Evaluate(this), [this] { Setoff(); });
}

void AbilityAfterUltraStonePillar::OnReplayDamage(DataStructure::BattleDamage& damage) {
  if (damage.mTarget) ShowAt(mEffectAsset, *damage.mTarget);
}
