#include "mapmode/realm/RealmReviveInstrument.h"

#include "mapmode/RealmModeState.h"
#include "mapmode/realm/RealmMode.h"
#include "net/ServerProxyManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "ui/framework/RegisteredScreen.h"

void RealmReviveInstrument::Register() { ComponentRegistry::Register<RealmReviveInstrument>("RealmReviveInstrument"); }

void RealmReviveInstrument::Awake() {
  RealmMapObject::Awake();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmReviveAlly, this,
                                                   &RealmReviveInstrument::HandleReviveAlly);
  mTriggerEffect = Ref<GameObject>(gameObject().Find("E_Realm_Revive_Trigger"));
  mModelRoot = Ref<GameObject>(gameObject().Find("Model"));
}

void RealmReviveInstrument::OnPartyEnter() {
  // A battle, its transition or a zone change running: the spring waits for the next visit.
  if (mUsed || RealmMode::state() != RealmModeState::Explore) return;
  (void)RegisteredScreen::OpenScene(kReviveAllyScreen, kReviveAllyScene);
  RaiseTriggerEnter();
}

void RealmReviveInstrument::HandleReviveAlly(NetReader& reader) {
  (void)reader;
  if (mUsed) return;
  mUsed = true;
  if (RealmMode* mode = RealmMode::instance()) mode->RefreshPlayerParty();
  (void)StartRoutine(UsedUp(0.3f, 0.3f));
}
