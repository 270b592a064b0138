/*
 * Strikes around the caster in steps timed to a blade show. Trigger starts the show and derives
 * the interval from its length; TickEvenWhenDead then advances the shows and, apart from them,
 * counts out the strikes. Each strike goes through HitStep, and the damage hook adds the defense
 * loss.
 */
#include "battle/ultras/AbilityUltraPhaseBlade.h"

#include <glm/geometric.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleHelper.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraPhaseBlade::AbilityUltraPhaseBlade()
    : AbilityUltra(InstantStrikeSlowMotion(true)),
      mRange(AddParam("range")),
      mAttack(AddParam("atk")),
      mEnemyDefenseDown(AddParam("enemy_defense_down")),
      mRepeats(AddParam("repeats")) {}

void AbilityUltraPhaseBlade::Warmup() { mBladeAsset = PrepareEffect("E_PhaseBlade"); }

void AbilityUltraPhaseBlade::Trigger() {
  float length = DefaultApplyDuration;
  if (mPawn && mBladeAsset && mBladeAsset->finished()) {
    PhaseBladePlayer& show = mEffectPlayers.emplace_back(mBladeAsset);
    length = show.Play(PositionOf(ChestSocket(*mPawn), *mPawn), kBladeCircleRadius, kBlades);
  }
  const float repeats = mRepeats.Evaluate(this);
  mApplyCount = 0;
  mApplyTimer = 0.0f;
  // A show of 3 s with 6 repeats gives a strike every 0.5 s. The test keeps a repeat count of 0
  // from being a divisor.
  mApplyInterval = repeats > 0.0f ? length / repeats : length;
  mApplying = repeats >= 1.0f;
}

void AbilityUltraPhaseBlade::TickEvenWhenDead(float timeslice) {
  mRemoveablePlayers.clear();
  for (size_t i = 0; i < mEffectPlayers.size(); ++i) {
    mEffectPlayers[i].Update(timeslice);
    if (!mEffectPlayers[i].playing()) mRemoveablePlayers.push_back(i);
  }
  // Erased from the back so that the remaining indices stay right: with 1 and 3 finished, erasing
  // 1 first would move the show at 3 to 2.
  for (auto it = mRemoveablePlayers.rbegin(); it != mRemoveablePlayers.rend(); ++it) {
    mEffectPlayers.erase(mEffectPlayers.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  // Comes after the show updates, so blades still on screen play to their end when no strikes are
  // left.
  if (!mApplying) return;
  mApplyTimer += timeslice;
  if (mApplyTimer <= mApplyInterval) return;
  // The time beyond the interval is dropped, and one tick gives at most one strike.
  mApplyTimer = 0.0f;
  // The count is tested before it rises, so 2.5 repeats give three strikes, at counts 0, 1 and 2.
  // The sequence ends one interval after the last strike, and until then CanActivate refuses a new
  // cast.
  if (static_cast<float>(mApplyCount) < mRepeats.Evaluate(this)) {
    ++mApplyCount;
    HitStep();
  } else {
    mApplying = false;
  }
}

void AbilityUltraPhaseBlade::HitStep() {
  if (!mPawn) return;
  const float range = mRange.Evaluate(this);
  const float multiplier = mAttack.Evaluate(this);
  const glm::vec3 centre = mPawn->position();
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    BattlePawn* enemy = handle.Get();
    if (enemy && glm::distance(enemy->position(), centre) <= range) Hit(*enemy, multiplier, true, false);
  }
}

void AbilityUltraPhaseBlade::OnPostDealDamage(DataStructure::BattleDamage& damage) {
  if (damage.mAbility != this) return;
  RiderOnEffectiveHit(damage, BattleEffectType::DefenseDown, mEnemyDefenseDown.Evaluate(this));
}
