/*
 * Saves up the damage its caster takes in OnPostTakeDamage and spends the whole sum on one blow in
 * Trigger. The sum outlives a cast and is cleared just after a blow is dealt, so a Trigger that
 * returns early loses nothing. Sight and sound run apart from the blow, on an event set up in
 * BeginEffectCycle.
 */
#include "battle/ultras/AbilityUltraJudgement.h"

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

AbilityUltraJudgement::AbilityUltraJudgement()
    : AbilityUltra({0.1f, 1.1f, 0.6f, true}), mDamageRatio(AddParam("dmg")), mBaseDamage(AddParam("base_dmg")) {}

void AbilityUltraJudgement::Warmup() {
  mEffectAsset = PrepareEffect("E_Judgement");
  mSfxAsset = PrepareSfx("SFX_Judgement");
}

void AbilityUltraJudgement::BeginEffectCycle() {
  SetupEventAt(0.5f, [this] {
    // Looked up when the event fires, so a target that died meanwhile gets neither effect nor
    // sound.
    BattlePawn* victim = target();
    if (!Lives(victim)) return;
    if (const Camera* camera = Camera::main()) {
      // Turned against the camera's yaw, so the effect faces the view.
      const float yaw = Transform::QuatToEuler(camera->transform().rotation()).y;
      const glm::quat turn = glm::angleAxis(glm::radians(-yaw), glm::vec3(0.0f, 1.0f, 0.0f));
      EffectAt(mEffectAsset, ChestSocket(*victim), *victim, turn, 2.5f);
    }
    PlaySfx(mSfxAsset, 1.0f);
  });
  PlaySlowMotion();
}

void AbilityUltraJudgement::Trigger() {
  BattlePawn* victim = target();
  if (!mPawn || !Lives(victim)) return;
  const float ratio = mDamageRatio.Evaluate(this);
  const float base = mBaseDamage.Evaluate(this);
  DataStructure::BattleDamageCalc& calc = DamageCalc(*victim, 1.0f);
  // Minimum and maximum are equal, so the attack has no spread: base 50, ratio 0.5 and 200 damage
  // taken give 150.
  calc.mMinAttack = base + ratio * mAccumulation;
  calc.mMaxAttack = calc.mMinAttack;
  calc.mType = DamageType::Fixed;
  calc.mContactDamage = false;
  mPawn->DoDamage(calc);
  mAccumulation = 0.0f;
}

void AbilityUltraJudgement::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  mAccumulation += damage.mNumberWithOverflow;
}
