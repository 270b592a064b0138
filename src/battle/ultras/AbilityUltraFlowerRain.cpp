/*
 * Hits the enemies around the target once each, then lets the damage callback add hits to the
 * critical ones. An extra hit comes back into the same callback while its Hit call is still
 * running, so the depth counter raised around that call is what ends a chain.
 */
#include "battle/ultras/AbilityUltraFlowerRain.h"

#include "battle/BattleDamage.h"
#include "battle/BattleHelper.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EnumFlags.h"
#include "platform/GameObject.h"

AbilityUltraFlowerRain::AbilityUltraFlowerRain()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mExAtkRatio(AddParam("ex_atk_ratio")),
      mRadius(AddParam("radius")) {}

void AbilityUltraFlowerRain::Trigger() {
  Reset();
  if (!mPawn) return;
  for (const Ref<BattlePawn>& handle : EnemiesAroundTarget(mApplyRadius)) {
    if (BattlePawn* enemy = handle.Get()) Hit(*enemy, mApplyAtkRatio, false, false);
  }
}

void AbilityUltraFlowerRain::OnPostDealDamage(DataStructure::BattleDamage& damage) {
  if (damage.mAbility != this || !mPawn) return;
  if (!BattleHelper::IsEffectiveDamage(damage) || !HasFlag(damage.mDamageFlag, DamageFlag::Critical)) return;
  BattlePawn* victim = damage.mTarget;
  // In an unbroken run of criticals the eighth extra hit runs at depth 8 and is refused a ninth.
  if (!Lives(victim) || mChainDepth >= kMaxChain) return;
  ++mChainDepth;
  Hit(*victim, mApplyExAtkRatio, false, false);
  --mChainDepth;
}
