/*
 * Strikes first and shows the effects in a second pass over the same list, so an enemy killed by
 * the strikes gets no effect.
 */
#include "battle/ultras/AbilityUltraMagicStorm.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraMagicStorm::AbilityUltraMagicStorm()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mAtkRatioEx(AddParam("atk_ratio_ex")) {}

void AbilityUltraMagicStorm::Warmup() { mEffectAsset = PrepareEffect("E_MagicStorm"); }

void AbilityUltraMagicStorm::Trigger() {
  Reset();
  if (!mPawn) return;
  const KeptList<Ref<BattlePawn>> enemies = EnemyHandles();
  for (const Ref<BattlePawn>& handle : enemies) {
    BattlePawn* enemy = handle.Get();
    if (!Lives(enemy)) continue;
    // The bonus is flat, however many effects there are: 1.2 with a bonus of 0.4 makes 1.6 for one
    // effect or five.
    const float multiplier = mApplyAtkRatio + (enemy->NumNegativeBattleEffect() > 0 ? mApplyAtkRatioEx : 0.0f);
    Hit(*enemy, multiplier, false, true);
  }
  for (const Ref<BattlePawn>& handle : enemies) {
    BattlePawn* enemy = handle.Get();
    if (Lives(enemy)) EffectAt(mEffectAsset, GroundSocket(*enemy), *enemy, GroundRotation(*enemy), 3.0f);
  }
}
