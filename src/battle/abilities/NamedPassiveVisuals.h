#pragma once
// Points on a unit's model rig and path effects between them, for the named passives.

#include <memory>

#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PathRenderer.h"
#include "battle/presentation/PawnModelLayout.h"
#include "platform/GameObject.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"

namespace NamedPassiveVisuals {

inline std::shared_ptr<ABM::Request> PrepareOnce(std::shared_ptr<ABM::Request>& request, const char* bundle,
                                                 const char* name) {
  if (!request) request = ABM::Prepare<TemplateAsset>(bundle, name);
  return request;
}

inline GameObject* Chest(const BattlePawn& pawn) {
  const PawnModelLayout* model = pawn.modelLayout();
  return model ? model->chestSocket() : nullptr;
}

// The chest or ground socket's position; the unit's own without a model.
inline glm::vec3 ChestPoint(const BattlePawn& pawn) {
  GameObject* chest = Chest(pawn);
  return chest ? chest->transform().position() : pawn.position();
}
inline glm::vec3 GroundPoint(const BattlePawn& pawn) {
  const PawnModelLayout* model = pawn.modelLayout();
  GameObject* ground = model ? model->groundSocket() : nullptr;
  return ground ? ground->transform().position() : pawn.position();
}

inline void LayPath(GameObject* effect, const glm::vec3& from, const glm::vec3& to) {
  if (PathRenderer* renderer = effect ? effect->GetComponent<PathRenderer>() : nullptr) renderer->Setup(from, to);
}

// An effect at a point (identity rotation, destroyed after 1.5 s) whose path runs
// between two points; nothing while the asset loads.
inline GameObject* PathEffect(const std::shared_ptr<ABM::Request>& request, const glm::vec3& at, const glm::vec3& from,
                              const glm::vec3& to) {
  GameObject* effect = BattleAbility::PlayEffectAtPosition(request, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true, 1.5f);
  LayPath(effect, from, to);
  return effect;
}

}  // namespace NamedPassiveVisuals
