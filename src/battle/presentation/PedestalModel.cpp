#include "battle/presentation/PedestalModel.h"

#include <glm/vec3.hpp>

#include "battle/presentation/PawnModelLayout.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/GameObjectLayers.h"

void PedestalModel::Stand(GameObject& model, const Wrapper::Pawn* hero, const GearTable::Data* weapon) {
  if (PawnModelLayout* layout = model.AddComponent<PawnModelLayout>(); layout && layout->Setup(hero, weapon)) {
    layout->EnterBattleState(false);
    if (Animator* animator = layout->animator()) animator->SetBool("IsRunning", false);
  }
  if (GameObject* pedestal = model.parent()) SetLayerInChildren(model, pedestal->layer());
  model.transform().SetLocalPosition(glm::vec3(0.0f));
}
