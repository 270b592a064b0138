/*
 * Works in two passes over one list of targets, gathered before the first hit, so a death during
 * the hits does not change who is covered.
 */
#include "battle/ultras/AbilityUltraResplendent.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraResplendent::AbilityUltraResplendent()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mRadius(AddParam("radius")),
      mDuration(AddParam("duration")),
      mTakingDmgUpRatio(AddParam("taking_dmg_up_ratio")) {}

void AbilityUltraResplendent::Trigger() {
  Reset();
  if (!mPawn) return;
  const std::vector<Ref<BattlePawn>> targets = EnemiesAroundTarget(mApplyRadius);
  for (const Ref<BattlePawn>& handle : targets) {
    if (BattlePawn* enemy = handle.Get()) Hit(*enemy, mApplyAtkRatio, false, false);
  }
  // A separate pass, so that no hit of this cast gains from the raised damage, whatever the order
  // of the list.
  for (const Ref<BattlePawn>& handle : targets) {
    if (BattlePawn* enemy = handle.Get(); Lives(enemy)) {
      ApplyEffect(*enemy, BattleEffectType::DamageTakingUp, BattleEffectSpan::Timed, mApplyDuration,
                  mApplyTakingDmgUpRatio, false, false);
    }
  }
}
