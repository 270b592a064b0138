#include "battle/presentation/BattlePawnInspector.h"

#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/SphereCollider.h"
#include "platform/Transform.h"

BattlePawnInspector* BattlePawnInspector::Create(BattlePawnView& pawn) {
  auto* owner = dynamic_cast<Component*>(&pawn);
  if (!owner) return nullptr;
  GameObject* object = GameObject::Create("_TapCollider");
  object->SetParent(&owner->gameObject(), false);
  object->transform().SetLocalPosition(glm::vec3(0.0f));
  object->SetLayer(layer);
  auto* sphere = object->AddComponent<SphereCollider>();
  auto* trigger = object->AddComponent<EventTrigger>();
  auto* inspector = object->AddComponent<BattlePawnInspector>();
  inspector->mPawn = BattlePawnHandle(&pawn);
  if (sphere) sphere->SetRadius(tapRadius);
  if (trigger)
    trigger->Add(EventTriggerType::PointerDown).AddListener(Ref<Object>(inspector), [inspector](PointerEventData&) {
      inspector->OnTap();
    });
  return inspector;
}

void BattlePawnInspector::OnTap() { mFocus = mPawn; }

void BattlePawnInspector::Register() { ComponentRegistry::Register<BattlePawnInspector>("BattlePawnInspector"); }
