/*
 * Strikes the enemies around the caster first and then protects the caster. The protection does
 * not depend on a hit: it comes even when no enemy is in the radius.
 */
#include "battle/ultras/AbilityUltraLightOfSeraing.h"

#include <glm/geometric.hpp>

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraLightOfSeraing::AbilityUltraLightOfSeraing()
    : AbilityUltra(InstantStrikeSlowMotion(true)),
      mAtkRatio(AddParam("atk_ratio")),
      mDamageReduction(AddParam("damage_reduction")),
      mDuration(AddParam("duration")),
      mRadius(AddParam("radius")) {}

void AbilityUltraLightOfSeraing::Warmup() { mEffectAsset = PrepareEffect("E_LightOfSeraing"); }

void AbilityUltraLightOfSeraing::Trigger() {
  Reset();
  if (!mPawn) return;
  // A copy, so all enemies are measured from the same spot even if the caster moves while the hits
  // are dealt; the edge of the radius counts as inside.
  const glm::vec3 centre = mPawn->position();
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    BattlePawn* enemy = handle.Get();
    if (Lives(enemy) && glm::distance(enemy->position(), centre) <= mApplyRadius) {
      Hit(*enemy, mApplyAtkRatio, false, true);
    }
  }
  ApplyEffect(*mPawn, BattleEffectType::DamageTakingDown, BattleEffectSpan::Timed, mApplyDuration,
              mApplyDamageReduction, false, false);
  PlayEffectAttachedToTransform(mEffectAsset, GroundSocket(*mPawn), true, 2.0f);
}
