#include "battle/abilities/AbilityNamedInterception.h"

#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/NamedPassiveVisuals.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/abilities/PassiveFollowUp.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PathRenderer.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/MathU.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"

namespace {

const glm::quat kInterceptNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

using NamedPassiveVisuals::ChestPoint;

bool Harmful(const DataStructure::BattleEffectApplier& applier) {
  return BattleHelper::Effect::IsNegative(applier.mType);
}

// The cooldown is over once `cd` seconds of battle time passed since the last trigger.
bool Ready(float cd, float lastTrigger) { return cd <= PassiveEffect::BattleTime() - lastTrigger; }

}  // namespace

// ---- 4022

AbilityFlipflop::AbilityFlipflop() : mOdds(AddParam("odds")) {}

bool AbilityFlipflop::OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) {
  if (!mPawn || !applier.mCanBeDeflected) return true;
  BattlePawn* instigator = applier.mInstigator;
  if (!instigator || instigator->team() == mPawn->team() || !Harmful(applier)) return true;
  if (!(MathU::UnitRandomSeq() < mOdds.Evaluate(this))) return true;
  // The second shared applier: the first one may be the very applier being handed in.
  DataStructure::BattleEffectApplier& back = BattleStatics::reusableBattleEffectApplier2();
  back.CopyFrom(applier);
  back.mInstigator = mPawn;
  back.mTarget = instigator;
  back.mAbility = this;
  back.mCanBeDeflected = false;
  (void)instigator->ApplyBattleEffect(back, true, false);
  return false;
}

// ---- 4032

AbilityHolyBody::AbilityHolyBody() : mCD(AddParam("cd")) {}

bool AbilityHolyBody::OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) {
  if (!Harmful(applier) || !Ready(mCD.Evaluate(this), mLastTriggerTime)) return true;
  mLastTriggerTime = PassiveEffect::BattleTime();
  const BattleEffectType reverse = BattleHelper::Effect::GetReverseEffect(applier.mType);
  if (reverse == BattleEffectType::Nothing) return false;
  applier.mType = reverse;
  return true;
}

// ---- 4043

AbilitySynchronizer::AbilitySynchronizer() : mCD(AddParam("cd")) {}

void AbilitySynchronizer::Warmup() {
  if (!mEffectAssetBurst) mEffectAssetBurst = ABM::Prepare<TemplateAsset>("effects", "E_Synchronizer_Burst");
  if (!mEffectAssetPath) mEffectAssetPath = ABM::Prepare<TemplateAsset>("effects", "E_Synchronizer_Projectile");
}

bool AbilitySynchronizer::OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) {
  if (!mPawn || !applier.mCanBeDeflected || !Harmful(applier) || !applier.mInstigator) return true;
  if (!Ready(mCD.Evaluate(this), mLastTriggerTime)) return true;
  DataStructure::BattleEffectApplier echo;
  echo.CopyFrom(applier);
  echo.mInstigator = mPawn;
  echo.mTarget = applier.mInstigator;
  echo.mAbility = applier.mAbility;
  echo.mCanBeDeflected = false;
  // The echo names units and an ability by pointer: it runs only while the owner exists
  // (the ability lives as long as its unit); the target must still exist then, and the
  // origin ability is dropped from the copy once the unit that carried it is gone.
  Ref<BattlePawn> target(applier.mInstigator);
  BattlePawn* originPawn = echo.mAbility ? echo.mAbility->battlePawn() : nullptr;
  Ref<BattlePawn> origin(originPawn);
  PassiveFollowUp::Add(*mPawn, mDelay, [this, echo, target, origin, originPawn] {
    if (!target.Get()) return;
    DataStructure::BattleEffectApplier copy = echo;
    if (originPawn && !origin.Get()) copy.mAbility = nullptr;
    ApplyEffect(copy);
  });
  mLastTriggerTime = PassiveEffect::BattleTime();
  return true;
}

void AbilitySynchronizer::ApplyEffect(DataStructure::BattleEffectApplier echo) {
  BattlePawn* target = echo.mTarget;
  if (!mPawn || !target) return;
  (void)target->ApplyBattleEffect(echo, false, false);
  const glm::vec3 from = ChestPoint(*mPawn);
  const glm::vec3 to = ChestPoint(*target);
  GameObject* path = PlayEffectAtPosition(mEffectAssetPath, to, kInterceptNoRotation, true, 1.5f);
  if (PathRenderer* renderer = path ? path->GetComponent<PathRenderer>() : nullptr) renderer->Setup(from, to);
  (void)PlayEffectAtPosition(mEffectAssetBurst, from, kInterceptNoRotation, true, 1.5f);
}
