/*
 * Launches a thorn at the target and raises the caster's evasion, whether or not a thorn got away.
 * OnUnleash records the flying object and its victim in mDispatchedEffects, and the arrival
 * callback passes the object to OnApplyShootedEffect, which takes the entry out and strikes.
 * OnRelease fades and forgets the thorns still in flight.
 */
#include "battle/ultras/AbilityUltraBramblePhantom.h"

#include "battle/abilities/Projectile.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/ExtensionFunctions.h"
#include "platform/GameObject.h"

namespace {
// Stops the object's emission and disposes of it after the fade; an object without an
// effect holder goes at once.
void Fade(GameObject* object, float delay) {
  if (!object) return;
  if (auto* handler = object->GetComponent<VisualEffectHandler>()) {
    handler->PauseDispose(delay);
  } else {
    Object::Destroy(object);
  }
}
}  // namespace

AbilityUltraBramblePhantom::AbilityUltraBramblePhantom()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mDodgeUpRatio(AddParam("dodge_up_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityUltraBramblePhantom::Warmup() {
  mExplosionEffect = PrepareEffect("E_BramblePhantom_Explosion");
  mTrailEffect = PrepareEffect("E_BramblePhantom_Trail");
}

void AbilityUltraBramblePhantom::Trigger() {
  Reset();
  if (!mPawn) return;
  OnUnleash();
  if (Lives(mPawn)) {
    ApplyEffect(*mPawn, BattleEffectType::EvasionUp, BattleEffectSpan::Timed, mApplyDuration, mApplyDodgeUpRatio, true,
                false);
  }
}

void AbilityUltraBramblePhantom::OnUnleash() {
  const PawnModelLayout* model = mPawn->modelLayout();
  VisualEffectHandler* holder =
      PlayEffectAttachedToTransformWithHandler(mTrailEffect, model ? model->spellSocket() : nullptr);
  if (!holder) return;
  GameObject* object = &holder->gameObject();
  BattlePawn* victim = target();
  if (!Lives(victim)) {
    // The trail already hangs on the caster at this point, so without a living target it has to be
    // faded out.
    holder->PauseDispose(kFade);
    return;
  }
  // Released from the hand, so that the projectile alone moves it from here on.
  DetachFromTransform(*object);
  auto* projectile = ExtensionFunctions::AddMissingComponent<Projectile>(object);
  if (!projectile) {
    holder->PauseDispose(kFade);
    return;
  }
  projectile->SetMaxSpeed(kSpeed);
  GameObject* chest = ChestSocket(*victim);
  std::weak_ptr<AbilityUltra*> self = weakSelf();
  // Holds only a weak handle: if the ultra is gone on arrival, the thorn fades and nobody is hit.
  projectile->Setup(chest ? chest : &victim->gameObject(), [self](GameObject* arrived, const glm::vec3& position) {
    if (const auto alive = self.lock()) {
      static_cast<AbilityUltraBramblePhantom*>(*alive)->OnApplyShootedEffect(arrived, position);
    } else {
      Fade(arrived, kFade);
    }
  });
  mDispatchedEffects[object] = victim;
}

void AbilityUltraBramblePhantom::OnApplyShootedEffect(GameObject* projectile, const glm::vec3& /*position*/) {
  Fade(projectile, kFade);
  const auto found = mDispatchedEffects.find(projectile);
  if (found == mDispatchedEffects.end()) return;
  BattlePawn* victim = found->second.Get();
  // Erased before the hit, so a second arrival of the same object finds no entry and cannot strike
  // twice.
  mDispatchedEffects.erase(found);
  if (!victim) return;
  if (VisualEffectHandler* explosion =
          PlayEffectAttachedToTransformWithHandler(mExplosionEffect, ChestSocket(*victim))) {
    explosion->PauseDispose(kFade);
  }
  // The explosion needs only a victim that still exists; the hit also needs it alive.
  if (mPawn && Lives(victim)) Hit(*victim, mApplyAtkRatio, false, false);
}

void AbilityUltraBramblePhantom::OnRelease() {
  for (const auto& [object, victim] : mDispatchedEffects) Fade(object, kFade);
  // With its entry gone, a thorn that arrives during the fade does no damage.
  mDispatchedEffects.clear();
}
