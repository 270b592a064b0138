/*
 * Turns a pointer press on its own object into a reset of pawn inspection: waking hooks the
 * handler to the event trigger, and a press then runs it.
 */
#include "battle/presentation/FallThroughEventReceiver.h"

#include "battle/presentation/BattlePawnInspector.h"
#include "battle/presentation/UISystemBattlePawnInspector.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"

void FallThroughEventReceiver::Awake() {
  EventTrigger* trigger = gameObject().GetOrAddComponent<EventTrigger>();
  if (trigger)
    trigger->Add(EventTriggerType::PointerDown).AddListener(Ref<Object>(this), [this](PointerEventData&) { OnTap(); });
}

void FallThroughEventReceiver::OnTap() {
  BattlePawnInspector::TapInVain();
  // The panel may have no instance, in which case only the call above takes effect.
  if (UISystemBattlePawnInspector* screen = UISystemBattlePawnInspector::Instance()) screen->SetPawn(nullptr);
}

void FallThroughEventReceiver::Register() {
  ComponentRegistry::Register<FallThroughEventReceiver>("FallThroughEventReceiver");
}
