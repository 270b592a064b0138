#include "battle/ultras/AbilityUltraPurge.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraPurge::AbilityUltraPurge() : AbilityUltra({0.12f, 0.3f, 0.8f, true}) {}

void AbilityUltraPurge::Trigger() {
  BattlePawn* receiver = target();
  if (!mPawn || !Lives(receiver)) return;
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mEffectAsset, ChestSocket(*receiver), *receiver, 1.5f);
  (void)AbilityUltraSupportApplier{BattleEffectType::Purge}.ApplyTo(*this, *mPawn, *receiver);
}
