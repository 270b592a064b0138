/*
 * Pounds a fixed spot: Begin stores the position and rotation, and the warning, the pound effect
 * and the catch test all use them, so they agree even if the caster moves meanwhile. The trigger
 * collects handles of the enemies inside the circle, and a timer then deals the damage to those
 * still living.
 */
#include "battle/ultras/AbilityUltraGroundPound.h"

#include <glm/geometric.hpp>

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

AbilityUltraGroundPound::AbilityUltraGroundPound()
    : AbilityUltra({0.2f, 1.0f, 0.5f, true}), mRadius(AddParam("radius")), mAttackRatio(AddParam("atk")) {
  mCaughtEnemies.reserve(8);  // room for a whole enemy team, so a pound grows nothing
}

void AbilityUltraGroundPound::Warmup() {
  mWarningEffectAsset = PrepareEffect("E_GroundPound_A");
  mPoundEffectAsset = PrepareEffect("E_GroundPound");
  mSfxAsset = PrepareSfx("SFX_GroundPound");
}

void AbilityUltraGroundPound::Begin() {
  if (!mPawn) return;
  mActivatePosition = PositionOf(GroundSocket(*mPawn), *mPawn);
  mActivateRotation = GroundRotation(*mPawn);
}

void AbilityUltraGroundPound::BeginEffectCycle() {
  SetupEventAt(0.6f,
               [this] { PlayEffectAtPosition(mWarningEffectAsset, mActivatePosition, mActivateRotation, true, 1.5f); });
  PlaySlowMotion();
  SetupEventAt(0.18f, [this] {
    // The call can give null, and then there is nothing to scale, but the sound still plays.
    if (GameObject* pound = PlayEffectAtPosition(mPoundEffectAsset, mActivatePosition, mActivateRotation, true, 2.0f)) {
      // Fits the visual to the real radius: 4.5 gives scale 1 and 9 gives scale 2.
      pound->transform().SetLocalScale(glm::vec3(mRadius.Evaluate(this) / referenceRadius));
    }
    PlaySfx(mSfxAsset, 1.0f);
  });
}

void AbilityUltraGroundPound::Trigger() {
  mCaughtEnemies.clear();
  if (!mPawn) return;
  const float radius = mRadius.Evaluate(this);
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    const BattlePawn* enemy = handle.Get();
    // The edge counts as inside: with radius 4.5 and a model radius of 0.5, an enemy exactly 5
    // away is caught. The distance includes height.
    if (enemy && glm::distance(enemy->position(), mActivatePosition) <= radius + ModelRadius(*enemy)) {
      mCaughtEnemies.push_back(handle);
    }
  }
  AddTimer(kDamageDelay, [this] { DamageStep(); });
}

void AbilityUltraGroundPound::DamageStep() {
  if (!mPawn) return;
  // Read once for the whole pound, so a hit cannot alter the multiplier of the hits after it.
  const float multiplier = mAttackRatio.Evaluate(this);
  // The caught list changes hands with an empty kept one, so neither buffer is lost.
  KeptList<Ref<BattlePawn>> caught;
  caught.items().swap(mCaughtEnemies);
  for (const Ref<BattlePawn>& handle : caught) {
    if (BattlePawn* victim = handle.Get(); Lives(victim)) Hit(*victim, multiplier, true, false);
  }
}
