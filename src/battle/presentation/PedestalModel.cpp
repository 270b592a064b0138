/*
 * Stand runs Place to rig and position the model, then Pose, which it skips when Place returns
 * null.
 */
#include "battle/presentation/PedestalModel.h"

#include <glm/vec3.hpp>

#include "battle/presentation/PawnModelLayout.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/GameObjectLayers.h"

void PedestalModel::Stand(GameObject& model, const Wrapper::Pawn* hero, const GearTable::Data* weapon) {
  if (PawnModelLayout* layout = Place(model, hero, weapon)) Pose(*layout);
}

PawnModelLayout* PedestalModel::Place(GameObject& model, const Wrapper::Pawn* hero, const GearTable::Data* weapon) {
  PawnModelLayout* layout = model.AddComponent<PawnModelLayout>();
  // A failed Setup only nulls the returned pointer: the component stays on the model, and the
  // layer and position below are still applied.
  if (layout && !layout->Setup(hero, weapon)) layout = nullptr;
  if (GameObject* pedestal = model.parent()) SetLayerInChildren(model, pedestal->layer());
  model.transform().SetLocalPosition(glm::vec3(0.0f));
  return layout;
}

void PedestalModel::Pose(PawnModelLayout& layout) {
  layout.EnterBattleState(false);
  if (Animator* animator = layout.animator()) animator->SetBool("IsRunning", false);
}
