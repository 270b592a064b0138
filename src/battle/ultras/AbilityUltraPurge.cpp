#include "battle/ultras/AbilityUltraPurge.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

void AbilityUltraPurge::Trigger() {
  BattlePawn* receiver = target();
  if (!mPawn || !Lives(receiver)) return;
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mEffectAsset, ChestSocket(*receiver), *receiver, 1.5f);
  (void)AbilityUltraSupportApplier{BattleEffectType::Purge}.ApplyTo(*this, *mPawn, *receiver);
}
