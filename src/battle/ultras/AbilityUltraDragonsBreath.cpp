/*
 * Trigger shows the wind-up and queues three timers of equal delay: the breath effect, the hit and
 * the burn.
 */
#include "battle/ultras/AbilityUltraDragonsBreath.h"

#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

AbilityUltraDragonsBreath::AbilityUltraDragonsBreath()
    : AbilityUltra(InstantStrikeSlowMotion(false)), mAtkRatio(AddParam("atk_ratio")), mDuration(AddParam("duration")) {}

void AbilityUltraDragonsBreath::Warmup() {
  mReadyAsset = PrepareEffect("E_DragonsBreath_Ready");
  mBreathAsset = PrepareEffect("E_DragonsBreath");
}

void AbilityUltraDragonsBreath::Trigger() {
  Reset();
  if (!mPawn) return;
  const PawnModelLayout* model = mPawn->modelLayout();
  PlayEffectAttachedToTransform(mReadyAsset, model ? model->headSocket() : nullptr, true, 2.0f);
  AddTimer(kWindUp, [this] {
    // The caster, its model and its head are looked up again here, because what held at the
    // trigger may be gone 0.6 s later.
    const PawnModelLayout* layout = mPawn ? mPawn->modelLayout() : nullptr;
    GameObject* head = layout ? layout->headSocket() : nullptr;
    if (GameObject* breath = PlayEffectAttachedToTransform(mBreathAsset, head, true, 2.0f); breath && head) {
      breath->transform().SetRotation(head->transform().rotation());
    }
  });
  // The hit and the burn have timers of their own, so a missing model or head costs only the
  // visual.
  AddTimer(kWindUp, [this] { HitLivingEnemies(mApplyAtkRatio, true, true, DamageType::Undodgeable); });
  AddTimer(kWindUp, [this] {
    // The burn is given a value of 0; only its length comes from a parameter.
    ApplyToLivingEnemies(BattleEffectType::Burn, BattleEffectSpan::Timed, mApplyDuration, 0.0f, true);
  });
}
