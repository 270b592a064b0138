/*
 * Strikes the enemies in a ground strip that starts at the caster and has no far end. Trigger
 * refreshes the cast values through Reset, takes the direction from BandDirection, gathers the
 * enemies that pass InBand and only then hits them.
 */
#include "battle/ultras/AbilityUltraBlooming.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {
glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}
}  // namespace

AbilityUltraBlooming::AbilityUltraBlooming()
    : AbilityUltra(InstantStrikeSlowMotion(false)), mAtkRatio(AddParam("atk_ratio")), mWidth(AddParam("width")) {}

bool AbilityUltraBlooming::InBand(const glm::vec3& offset, const glm::vec3& direction, float width) {
  const float along = glm::dot(offset, direction);
  // Anything behind or exactly at the caster is out. For direction (0, 0, 1) the offset (1, 0, 4)
  // gives along 4 and across 1, which a width of 2 just admits.
  if (along <= 0.0f) return false;
  // The offset's length x the sine of its angle to the direction.
  const float across = glm::length(offset - along * direction);
  return across <= width * 0.5f;
}

// Needs a non-null mPawn, which Trigger checks before calling.
glm::vec3 AbilityUltraBlooming::BandDirection() const {
  const glm::vec3 from = PositionOf(GroundSocket(*mPawn), *mPawn);
  if (const BattlePawn* aim = target()) {
    const glm::vec3 toward = Flat(PositionOf(GroundSocket(*aim), *aim) - from);
    // A target on the caster's own spot gives no direction to normalise, so the facing is used
    // instead.
    if (glm::length(toward) > 1e-6f) return glm::normalize(toward);
  }
  const glm::vec3 facing = Flat(mPawn->gameObject().transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
  return glm::length(facing) > 1e-6f ? glm::normalize(facing) : glm::vec3(0.0f, 0.0f, 1.0f);
}

void AbilityUltraBlooming::Trigger() {
  Reset();
  if (!mPawn) return;
  const glm::vec3 from = PositionOf(GroundSocket(*mPawn), *mPawn);
  const glm::vec3 direction = BandDirection();
  std::vector<Ref<BattlePawn>> targets;
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    const BattlePawn* enemy = handle.Get();
    if (enemy && InBand(Flat(PositionOf(GroundSocket(*enemy), *enemy) - from), direction, mApplyWidth)) {
      targets.push_back(handle);
    }
  }
  for (const Ref<BattlePawn>& handle : targets) {
    // The list was built before the first hit, so each enemy is checked again when its turn comes.
    if (BattlePawn* enemy = handle.Get(); Lives(enemy)) Hit(*enemy, mApplyAtkRatio, false, false);
  }
}
