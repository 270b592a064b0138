#include "battle/ultras/AbilityUltraExpel.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

void AbilityUltraExpel::Trigger() {
  BattlePawn* receiver = target();
  if (!mPawn || !Lives(receiver)) return;
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mEffectAsset, ChestSocket(*receiver), *receiver, 1.5f);
  (void)AbilityUltraSupportApplier{BattleEffectType::Expel}.ApplyTo(*this, *mPawn, *receiver);
}
