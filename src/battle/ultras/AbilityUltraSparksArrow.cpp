/*
 * Trigger opens a timed window, and while it is open the damage hook answers the caster's auto
 * attacks with extra hits. The struck pawn only decides how many hits follow; all of them go to
 * the cast target.
 */
#include "battle/ultras/AbilityUltraSparksArrow.h"

#include <glm/geometric.hpp>

#include "battle/BattleDamage.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EnumFlags.h"
#include "platform/GameObject.h"

AbilityUltraSparksArrow::AbilityUltraSparksArrow()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mDuration(AddParam("duration")),
      mAtkRatio(AddParam("atk_ratio")),
      mRadius(AddParam("radius")) {}

void AbilityUltraSparksArrow::Reset() {
  AbilityUltra::Reset();
  mOnStatus = false;
}

void AbilityUltraSparksArrow::Trigger() {
  Reset();
  mOnStatus = true;
  AddTimer(mApplyDuration, [this] { mOnStatus = false; });
}

void AbilityUltraSparksArrow::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  // Damage without an ability, or from one that is not an auto attack, adds nothing.
  if (!mOnStatus || !damage.mAbility || !damage.mAbility->isAuto()) return;
  const BattlePawn* struck = damage.mTarget;
  if (!Lives(struck)) return;
  if (HasFlag(damage.mDamageFlag, DamageFlag::Critical)) {
    ApplyAOEDamage(*struck);
  } else {
    ApplyDamage(*struck);
  }
}

void AbilityUltraSparksArrow::ApplyDamage(const BattlePawn& /*struck*/) {
  // The target is looked up for every hit; without one the hit is dropped.
  if (BattlePawn* aim = target(); mPawn && aim) Hit(*aim, mApplyAtkRatio, false, true);
}

void AbilityUltraSparksArrow::ApplyAOEDamage(const BattlePawn& struck) {
  if (!mPawn) return;
  const glm::vec3 centre = struck.position();
  size_t near = 0;
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    const BattlePawn* enemy = handle.Get();
    // The living test guards the position read, and the struck pawn counts itself when it is an
    // enemy, at distance 0.
    near += Lives(enemy) && glm::distance(enemy->position(), centre) <= mApplyRadius ? 1 : 0;
  }
  // Counting is finished before the first hit, so deaths along the way do not change the number.
  // With a radius of 3 and enemies at 0, 2 and 5 units, two hits follow.
  for (size_t i = 0; i < near; ++i) ApplyDamage(struck);
}
