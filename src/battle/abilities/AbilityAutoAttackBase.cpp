/*
 * Supplies the clips, hits and charge of an auto attack. Initialization fills the clip list and
 * its weights, which share their indices; each act draws from them and subscribes its handlers,
 * and a handler later calls for the hit. The damage callback then turns an effective hit into
 * charge.
 */
#include "battle/abilities/AbilityAutoAttackBase.h"

#include <limits>
#include <span>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/AutoAct.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/MathU.h"
#include "tables/PawnTable.h"

AbilityAutoAttackBase::AbilityAutoAttackBase()
    : mSuperCharge(AddParam("super_charge")), mMultiplier(AddParam("multiplier")) {}

int32_t AbilityAutoAttackBase::DrawClip(std::vector<int32_t>& weights) {
  if (weights.empty()) return -1;
  // The clip is only seen: a replay leaves the battle's sequence alone.
  const std::span<const int32_t> w(weights);
  int32_t index = BattleStatics::isReplaying() ? MathU::WeightRandom(w) : MathU::WeightedRandomSeq(w);
  // An index outside the list falls back to the first clip, so callers need only test for a
  // negative result.
  if (index < 0 || index >= static_cast<int32_t>(weights.size())) index = 0;
  const auto n = static_cast<int32_t>(weights.size());
  // With three clips the weights 1, 1, 1 become -1, 2, 2 after clip 0, then 0, 0, 3 after clip 1,
  // and are back at 1, 1, 1 after clip 2. A single clip keeps weight 1.
  for (int32_t i = 0; i < n; ++i) weights[static_cast<size_t>(i)] += i == index ? -(n - 1) : 1;
  return index;
}

float AbilityAutoAttackBase::SkillMultiplier(const BattlePawn& pawn) {
  const PawnTable::Data* row = pawn.heroData();
  // A unit without a row counts as 0 here and so also ends at 1.
  const float multiplier = row ? row->mAtkMultiplier : 0.0f;
  return multiplier <= 0.001f ? 1.0f : multiplier;
}

std::vector<AbilityAutoAttackBase::Clip> AbilityAutoAttackBase::AttackClips(const BattlePawn& pawn) {
  const PawnModelLayout* model = pawn.modelLayout();
  const AnimationHolder* holder = model ? model->animationHolder() : nullptr;
  if (!holder) return {};
  std::vector<Clip> clips = holder->GetAttackClip(model->weaponData(), model->hasShield());
  // Null entries go, so any index drawn for the list can be played without a test.
  std::erase(clips, nullptr);
  return clips;
}

void AbilityAutoAttackBase::GainChargeOnEffectiveHit(BattlePawn& pawn, const DataStructure::BattleDamage& damage) {
  if (!BattleHelper::IsEffectiveDamage(damage)) return;
  const PawnTable::Data* row = pawn.heroData();
  if (row) pawn.GainUltraCharge(row->mUltraGainPerAtk, true, false);
}

bool AbilityAutoAttackBase::LoadClips() {
  mClips = AttackClips(*mPawn);
  mClipWeights.assign(mClips.size(), 1);
  return !mClips.empty();
}

// On false the handlers are dropped uncalled, and the caller has to land its hit and end the act
// itself.
bool AbilityAutoAttackBase::PlayNextClip(std::function<void()> begin, std::function<void()> trigger,
                                         std::function<void()> end) {
  const int32_t index = DrawClip(mClipWeights);
  if (index < 0) return false;
  AutoAct::Play(*mPawn, mClips[static_cast<size_t>(index)], std::numeric_limits<float>::max());
  AutoAct::Subscribe(*mPawn, this, std::move(begin), std::move(trigger), std::move(end));
  return true;
}

void AbilityAutoAttackBase::HitTarget(bool contact) {
  BattlePawn* victim = target();
  if (!mPawn || !victim || !victim->alive()) return;
  // The calculation object is reused between hits, so target, ability and contact flag are set
  // anew before DoDamage gets it.
  DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, SkillMultiplier(*mPawn));
  calc.mTarget = victim;
  calc.mAbility = this;
  calc.mContactDamage = contact;
  mPawn->DoDamage(calc);
}

void AbilityAutoAttackBase::OnRelease() {
  if (mPawn) AutoAct::Unsubscribe(*mPawn, this);
}

void AbilityAutoAttackBase::OnPostDealDamage(DataStructure::BattleDamage& damage) {
  if (mPawn) GainChargeOnEffectiveHit(*mPawn, damage);
}
