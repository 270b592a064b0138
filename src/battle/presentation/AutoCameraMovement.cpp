/*
 * Refreshes a target pose from the team when it can, then eases the current pose toward it and
 * writes the transform. A failed lookup or a non-finite value leaves the earlier targets in place.
 * Both lookups are virtual, so a subclass can supply its own positions.
 */
#include "battle/presentation/AutoCameraMovement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/BattleStatics.h"
#include "battle/StageLayout.h"
#include "battle/StageProgression.h"
#include "platform/ComponentRegistry.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
// A NaN let into a target would stay in the eased pose for good, because each frame blends from
// the last.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool AutoCameraMovement::TeamPosition(glm::vec3& position) const {
  if (BattleStatics::NumLivingPawnsOfTeam(playerTeam) <= 0) return false;
  position = BattleStatics::GetAverageAllyPosition(playerTeam);
  return true;
}

bool AutoCameraMovement::PathPointAhead(const glm::vec3& position, float ahead, glm::vec3& point,
                                        glm::vec3& direction) const {
  const StageLayout* layout = BattleStatics::stageLayout();
  const StageProgression* path = layout && layout->ready() ? layout->progression() : nullptr;
  return path && path->ClosestCurvePoint(position, ahead, point, direction);
}

void AutoCameraMovement::LateUpdate() {
  glm::vec3 team(0.0f);
  if (TeamPosition(team) && Finite(team)) {
    if (!onCurve) {
      mTargetPosition = team + glm::vec3(0.0f, 0.0f, aheadAmount);
      // Taking the current rotation as the target stops a turn still under way.
      mTargetRotation = mRotation;
    } else {
      glm::vec3 point(0.0f);
      glm::vec3 direction(0.0f);
      if (PathPointAhead(team, aheadAmount, point, direction) && Finite(point) && Finite(direction)) {
        mTargetPosition = point;
        // Straight down, the path's way on top; a path that runs vertically (no way on
        // the ground) keeps the last rotation.
        const glm::vec3 flat(direction.x, 0.0f, direction.z);
        // The dot product is a squared length, so the ground part of the direction must be longer
        // than 1e-5.
        if (glm::dot(flat, flat) > 1e-10f)
          mTargetRotation = glm::quatLookAtLH(glm::vec3(0.0f, -1.0f, 0.0f), glm::normalize(direction));
      }
    }
  }
  const float dt = Time::deltaTime();
  // At dt 0.05 the position covers half the remaining way and the rotation 15 percent; from dt 0.1
  // the position lands on its target.
  mPosition = glm::mix(mPosition, mTargetPosition, std::clamp(dt * 10.0f, 0.0f, 1.0f));
  mRotation = glm::normalize(glm::slerp(mRotation, mTargetRotation, std::clamp(dt * 3.0f, 0.0f, 1.0f)));
  transform().SetLocalPosition(mPosition + mRotation * offset);
  transform().SetLocalRotation(mRotation);
}

void AutoCameraMovement::Register() {
  ComponentRegistry::Register<AutoCameraMovement>("AutoCameraMovement")
      .Property("offset", &AutoCameraMovement::offset)
      .Property("onCurve", &AutoCameraMovement::onCurve);
}
