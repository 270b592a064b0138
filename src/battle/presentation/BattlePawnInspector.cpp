/*
 * Gives a pawn a child object with a sphere collider and a pointer trigger, and keeps that sphere
 * enabled only while the pawn is alive. Create builds the child or reuses it, Setup wires the tap
 * to OnTap, and SyncTappable applies the alive state. For battle pawns the late update suspends
 * itself after a sync, so a later change must arrive through PawnDied or another Create.
 */
#include "battle/presentation/BattlePawnInspector.h"

#include "battle/presentation/UISystemBattlePawnInspector.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/SphereCollider.h"
#include "platform/Transform.h"

BattlePawnInspector* BattlePawnInspector::Create(BattlePawnView& pawn) {
  auto* owner = dynamic_cast<Component*>(&pawn);
  if (!owner) return nullptr;
  // The pawn is compared as well, so an inspector further down that belongs to another pawn is not
  // taken.
  for (BattlePawnInspector* held : owner->gameObject().GetComponentsInChildren<BattlePawnInspector>(true))
    if (held->mPawn.Is(&pawn)) {
      held->SyncTappable();
      return held;
    }
  // Touch targets only: they ride on the pawn's body but meet nothing in the trigger pass.
  for (int other = 0; other < 32; ++other) Physics::IgnoreLayerCollision(layer, other);
  GameObject* object = GameObject::Create("_TapCollider");
  object->SetParent(&owner->gameObject(), false);
  object->transform().SetLocalPosition(glm::vec3(0.0f));
  object->SetLayer(layer);
  (void)object->AddComponent<SphereCollider>();
  (void)object->AddComponent<EventTrigger>();
  // Setup looks up the collider and the trigger on this object, so both are added before it runs.
  auto* inspector = object->AddComponent<BattlePawnInspector>();
  inspector->Setup(pawn);
  return inspector;
}

void BattlePawnInspector::Setup(BattlePawnView& pawn) {
  mPawn = BattlePawnHandle(&pawn);
  mCollider = Ref<SphereCollider>(gameObject().GetComponent<SphereCollider>());
  if (SphereCollider* sphere = mCollider.Get()) sphere->SetRadius(tapRadius);
  if (auto* trigger = gameObject().GetComponent<EventTrigger>())
    trigger->Add(EventTriggerType::PointerDown).AddListener(Ref<Object>(this), [this](PointerEventData&) { OnTap(); });
  SyncTappable();
}

void BattlePawnInspector::OnTap() {
  mFocus = mPawn;
  if (UISystemBattlePawnInspector* screen = UISystemBattlePawnInspector::Instance()) screen->SetPawn(mPawn.Get());
}

void BattlePawnInspector::SyncTappable() {
  const BattlePawnView* pawn = mPawn.Get();
  const bool tappable = pawn && pawn->alive();
  // mSynced forces the first pass through, since mTappable starts false whatever state the sphere
  // is in. It is set only once there was a sphere to switch, so until then each call tries again.
  if (mSynced && tappable == mTappable) return;
  SphereCollider* sphere = mCollider.Get();
  if (!sphere) return;
  if (sphere->enabled() != tappable) sphere->SetEnabled(tappable);
  mTappable = tappable;
  mSynced = true;
}

void BattlePawnInspector::PawnDied(BattlePawnView& pawn) {
  auto* owner = dynamic_cast<Component*>(&pawn);
  if (!owner) return;
  const GameObject& body = owner->gameObject();
  // Direct children are enough, because Create parents the target straight to the pawn's object.
  for (int i = 0; i < body.childCount(); ++i) {
    GameObject* child = body.GetChild(i);
    auto* held = child && child->IsAlive() ? child->GetComponent<BattlePawnInspector>() : nullptr;
    if (held && held->mPawn.Is(&pawn)) held->SetLateUpdateSuspended(false);
  }
}

void BattlePawnInspector::LateUpdate() {
  SyncTappable();
  if (mPawn.GetBattlePawn()) SetLateUpdateSuspended(true);
}

void BattlePawnInspector::Register() { ComponentRegistry::Register<BattlePawnInspector>("BattlePawnInspector"); }
