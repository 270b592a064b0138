/*
 * Turns the crowd around the target into repeated hits on the target alone, then plays two effects
 * at the caster's ground socket. The cast values are read after Reset, and the effects play even
 * when no living target was found.
 */
#include "battle/ultras/AbilityUltraFinale.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

AbilityUltraFinale::AbilityUltraFinale()
    : AbilityUltra(InstantStrikeSlowMotion(false)), mAtkRatio(AddParam("atk_ratio")), mRadius(AddParam("radius")) {}

void AbilityUltraFinale::Warmup() {
  mFirstAsset = PrepareEffect("E_Finale_1");
  mSecondAsset = PrepareEffect("E_Finale_2");
}

void AbilityUltraFinale::Trigger() {
  Reset();
  if (!mPawn) return;
  if (BattlePawn* victim = target(); Lives(victim)) {
    size_t near = 0;
    for (const Ref<BattlePawn>& handle : EnemiesAroundTarget(mApplyRadius)) near += Lives(handle.Get()) ? 1 : 0;
    // The count is complete before the first hit, so a death caused by these hits does not shorten
    // the run: three living enemies in the radius give three hits.
    for (size_t i = 0; i < near; ++i) Hit(*victim, mApplyAtkRatio, false, true);
  }
  const PawnModelLayout* model = mPawn->modelLayout();
  const GameObject* root = model ? model->modelRoot() : nullptr;
  const glm::quat full = root ? root->transform().rotation() : mPawn->gameObject().transform().rotation();
  // Keeps the yaw alone, in degrees, so a tilted model root does not tilt the effects.
  const float yaw = Transform::QuatToEuler(full).y;
  const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::vec3 at = PositionOf(GroundSocket(*mPawn), *mPawn);
  PlayEffectAtPosition(mFirstAsset, at, turn, true, 2.0f);
  PlayEffectAtPosition(mSecondAsset, at, turn, true, 2.0f);
}
